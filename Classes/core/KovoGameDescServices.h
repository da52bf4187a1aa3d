#pragma once

#include "data/KovoDescServices.h"

class KovoGameManager;

// What the descriptors read from the running game: its tuning tables and
// the enemies' stat progress for the current mode and difficulty.
class KovoGameDescServices final : public KovoDescServices {
public:
  explicit KovoGameDescServices(const KovoGameManager& manager) : manager_(manager) {}

  const CharacterSetups* getPlayerSetups() const override;
  const CharacterSetups* getEnemySetups() const override;
  float getEnemyRPGProgress() const override;

private:
  const KovoGameManager& manager_;
};
