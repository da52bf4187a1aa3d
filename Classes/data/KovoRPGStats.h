#pragma once

#include <array>
#include <string>

#include "data/CharacterTypes.h"
#include "data/KovoActionTypes.h"
#include "engine/core/Ref.h"

class CharacterSetups;

// The stat ranges of one character on one side, read from a row of a CSV
// tuning table. A value is the range interpolated (unclamped) by a progress:
// 0 at the bottom of the range, 1 at the top.
class KovoRPGStats : public eng::Ref {
public:
  // Reads row `rowKey` of `setups` (none: every value keeps its default) and
  // builds the power of every action type. Always true.
  bool init(const std::string& rowKey, const CharacterSetups* setups);

  float getHealth(float progress) const;
  float getSpeed(float progress) const;
  float getPower(float progress, tKovoActionType actionType) const;
  // The same whatever the progress: both ends are "XPKillPoints".
  float getKillPoints(float progress) const;
  float getXPLevelBase() const { return xpLevelBase_; }
  float getXPLevelBump() const { return xpLevelBump_; }
  // The element whose points power actions of `actionType`.
  tRPGElementType actionTypeToRPGType(tKovoActionType actionType) const;

private:
  static bool isActionType(tKovoActionType actionType) { return actionType >= kKAT_MIN && actionType < kKAT_MAX; }
  void buildPowerTables(float minPower, float maxPower, float minSpecial, float maxSpecial);

  float minHealth_ = 0, maxHealth_ = 0;
  float minSpeed_ = 0, maxSpeed_ = 0;
  std::array<float, kKAT_MAX> minPower_{};
  std::array<float, kKAT_MAX> maxPower_{};
  float minKillPoints_ = 0, maxKillPoints_ = 0;
  float xpLevelBase_ = 1;
  float xpLevelBump_ = 1;
  std::array<tRPGElementType, kKAT_MAX> actionRPGTypes_{};
};
