/*
 * Ties the action types to their names in content and tells which types count as attacks.
 */
#include "data/KovoActionTypes.h"

#include <cstring>

// Indexed by the type's value, so the order must match tKovoActionType. The loaders also build
// content keys from these names, so changing one changes the keys they read.
const char* const gKovoActionNames[kKAT_MAX] = {
    "Idle",          "Walk",          "FallForward",     "FallBack",        "Floored",
    "FlooredTakeDamage", "StandUp",   "Jump",            "JumpAttack",      "LightAttack",
    "HeavyAttack",   "ForwardAttack", "BackAttack",      "RushAttackIntro", "RushAttack",
    "GroundAttack",  "TakeDamage",    "Stunned",         "Grabbed",         "GrabbedImpact",
    "Grab",          "GrabLightAttack", "GrabHeavyAttack", "GrabThrowBack", "GrabThrowForward",
    "Thrown",        "ThrownBack",    "Default",
};

tKovoActionType stringToKovoActionType(const char* name) {
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    // The match is exact, including case: "idle" finds no type.
    if (std::strcmp(gKovoActionNames[type], name) == 0) return static_cast<tKovoActionType>(type);
  }
  return kKAT_MAX;
}

bool isAttackAction(tKovoActionType type) {
  switch (type) {
    case kKAT_JumpAttack:
    case kKAT_LightAttack:
    case kKAT_HeavyAttack:
    case kKAT_ForwardAttack:
    case kKAT_BackAttack:
    case kKAT_RushAttack:
    case kKAT_GroundAttack:
    case kKAT_GrabLightAttack:
    case kKAT_GrabHeavyAttack:
      return true;
    // This also covers kKAT_MAX, so an action without a type is no attack.
    default:
      return false;
  }
}
