#pragma once

// The markers let the binding generator read these enumerations straight
// from this header, so scripts see the same values as the game.
// tolua_begin

// What an action is. The values are fixed: content and scripts use them.
enum tKovoActionType {
  kKAT_MIN = 0,
  kKAT_Idle = 0,
  kKAT_Walk = 1,
  kKAT_FallForward = 2,
  kKAT_FallBack = 3,
  kKAT_Floored = 4,
  kKAT_FlooredTakeDamage = 5,
  kKAT_StandUp = 6,
  kKAT_Jump = 7,
  kKAT_JumpAttack = 8,
  kKAT_LightAttack = 9,
  kKAT_HeavyAttack = 10,
  kKAT_ForwardAttack = 11,
  kKAT_BackAttack = 12,
  kKAT_RushAttackIntro = 13,
  kKAT_RushAttack = 14,
  kKAT_GroundAttack = 15,
  kKAT_TakeDamage = 16,
  kKAT_Stunned = 17,
  kKAT_Grabbed = 18,
  kKAT_GrabbedImpact = 19,
  kKAT_Grab = 20,
  kKAT_GrabLightAttack = 21,
  kKAT_GrabHeavyAttack = 22,
  kKAT_GrabThrowBack = 23,
  kKAT_GrabThrowForward = 24,
  kKAT_Thrown = 25,
  kKAT_ThrownBack = 26,
  kKAT_Default = 27,
  kKAT_MAX = 28,  // also "no type"
};

// How an action reacts when another action is accepted over it.
enum tActionInterruptBehavior {
  kActionInterrupt_Replace = 0,      // leaves the stack
  kActionInterrupt_Resume = 1,       // waits frozen, resumes where it was
  kActionInterrupt_KeepRunning = 2,  // keeps ticking while covered
  kActionInterrupt_Restart = 3,      // waits frozen, restarts from time 0
};

// How an action's clock advances.
enum tActionPlaybackMode {
  kActionPlayback_Normal = 0,          // with game time
  kActionPlayback_MovementScaled = 1,  // with game time times the movement length
  kActionPlayback_UntilLanded = 2,     // until the actor lands
};

// tolua_end

// The type names, index = value: "Idle", "Walk", ... "Default".
extern const char* const gKovoActionNames[kKAT_MAX];

// The type whose name is `name`; kKAT_MAX when none is.
tKovoActionType stringToKovoActionType(const char* name);
// The blows that hurt: jump, light, heavy, forward, back, rush, ground and
// the two grab attacks (not the rush intro, not the throws).
bool isAttackAction(tKovoActionType type);
