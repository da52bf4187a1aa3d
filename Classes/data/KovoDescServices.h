#pragma once

#include <string>

#include "data/CharacterTypes.h"

class CharacterSetups;
class KovoActorDesc;

// What the descriptors need from the running game: the two tuning tables,
// the enemies' stat progress, sound preloading and the achievements' news of
// a level-up. The game manager installs itself (or an adapter) with
// setShared; until then the defaults below apply: no tables (every stat keeps
// its default), an enemy progress of 0, nothing preloaded, nobody told.
class KovoDescServices {
public:
  virtual ~KovoDescServices() = default;

  // The installed services, or the defaults.
  static KovoDescServices& getShared();
  // Not owned; null restores the defaults.
  static void setShared(KovoDescServices* services);

  // "character-setup-player.csv" and "character-setup-enemy.csv".
  virtual const CharacterSetups* getPlayerSetups() const { return nullptr; }
  virtual const CharacterSetups* getEnemySetups() const { return nullptr; }
  // 0 Easy, 0.5 Normal, 1 Hard in story mode; 0.5 in arena mode.
  virtual float getEnemyRPGProgress() const { return 0; }
  virtual void preloadSoundEffect(const std::string& /*fileName*/) {}
  virtual void onCharacterLevelledUp(KovoActorDesc* /*desc*/, tRPGElementType /*element*/) {}
};
