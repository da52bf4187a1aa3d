/*
 * Reads a character's stat ranges and answers queries by interpolating between their ends. init
 * loads the row, then expands the power and special ranges into one range per action type, so
 * getPower needs only a lookup. Call init before the getters, or they work on the default values.
 */
#include "data/KovoRPGStats.h"

#include "data/CharacterSetups.h"
#include "data/HandyFunctions.h"

namespace {

struct PowerSource {
  tRPGElementType element;
  float multiplier;
};

// Picks which range feeds an action and how strongly. Types not listed, attacks or not, use plain
// power at full strength.
PowerSource powerSourceFor(tKovoActionType type) {
  switch (type) {
    case kKAT_JumpAttack:
    case kKAT_ForwardAttack:
    case kKAT_BackAttack:
      return {kRPG_Power, 1.25f};
    case kKAT_HeavyAttack:
    case kKAT_RushAttack:
    case kKAT_GrabHeavyAttack:
      return {kRPG_Special, 1.0f};
    case kKAT_GroundAttack:
      return {kRPG_Power, 0.5f};
    case kKAT_GrabThrowBack:
    case kKAT_GrabThrowForward:
      return {kRPG_Power, 2.0f};
    default:
      return {kRPG_Power, 1.0f};
  }
}

}  // namespace

bool KovoRPGStats::init(const std::string& rowKey, const CharacterSetups* setups) {
  // These four are needed only to build the tables; they stay 0 when there are no setups, which
  // makes each action's power 0.
  float minPower = 0, maxPower = 0, minSpecial = 0, maxSpecial = 0;
  if (setups) {
    setups->getValue(rowKey, "MinHealth", &minHealth_);
    setups->getValue(rowKey, "MaxHealth", &maxHealth_);
    setups->getValue(rowKey, "MinSpeed", &minSpeed_);
    setups->getValue(rowKey, "MaxSpeed", &maxSpeed_);
    setups->getValue(rowKey, "MinPower", &minPower);
    setups->getValue(rowKey, "MaxPower", &maxPower);
    setups->getValue(rowKey, "MinSpecial", &minSpecial);
    setups->getValue(rowKey, "MaxSpecial", &maxSpecial);
    setups->getValue(rowKey, "XPKillPoints", &minKillPoints_);
    setups->getValue(rowKey, "XPKillPoints", &maxKillPoints_);
    setups->getValue(rowKey, "XPLevelBase", &xpLevelBase_);
    setups->getValue(rowKey, "XPLevelBump", &xpLevelBump_);
  }
  // Must follow the reads, because the tables copy the values and do not track later changes.
  buildPowerTables(minPower, maxPower, minSpecial, maxSpecial);
  return true;
}

void KovoRPGStats::buildPowerTables(float minPower, float maxPower, float minSpecial, float maxSpecial) {
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) {
    const PowerSource source = powerSourceFor(static_cast<tKovoActionType>(type));
    actionRPGTypes_[type] = source.element;
    const bool special = source.element == kRPG_Special;
    // Both ends are scaled alike: a power range of 10 to 30 becomes 12.5 to 37.5 for a jump
    // attack, so progress 0.5 gives 25.
    minPower_[type] = (special ? minSpecial : minPower) * source.multiplier;
    maxPower_[type] = (special ? maxSpecial : maxPower) * source.multiplier;
  }
}

float KovoRPGStats::getHealth(float progress) const { return HandyFunctions::lerp(progress, minHealth_, maxHealth_); }

float KovoRPGStats::getSpeed(float progress) const { return HandyFunctions::lerp(progress, minSpeed_, maxSpeed_); }

float KovoRPGStats::getPower(float progress, tKovoActionType actionType) const {
  // The type is used as an array index, so one outside the range must be turned away first.
  if (!isActionType(actionType)) return 0;
  return HandyFunctions::lerp(progress, minPower_[actionType], maxPower_[actionType]);
}

float KovoRPGStats::getKillPoints(float progress) const {
  return HandyFunctions::lerp(progress, minKillPoints_, maxKillPoints_);
}

tRPGElementType KovoRPGStats::actionTypeToRPGType(tKovoActionType actionType) const {
  // An out-of-range type falls back to the power element, although getPower gives 0 for it.
  return isActionType(actionType) ? actionRPGTypes_[actionType] : kRPG_Power;
}
