#pragma once

// The markers let the binding generator read these enumerations straight
// from this header, so scripts see the same values as the game.
// tolua_begin

// What a timed event of an action does. The values are fixed.
enum tKovoEventType {
  kKET_None = 0,
  kKET_Attack = 1,
  kKET_Sound = 2,
  kKET_Fall = 3,
  kKET_Jump = 4,
  kKET_Delay = 5,
  kKET_GrabTarget = 6,
  kKET_Throw = 7,
};

// The kind of hit an attack delivers.
enum tKovoAttackType {
  kAttackType_Normal = 0,  // hit reaction
  kAttackType_KO = 1,      // knock-down when the target may fall over
  kAttackType_Stun = 2,    // stuns
  kAttackType_Throw = 3,   // damage only
};

// tolua_end
