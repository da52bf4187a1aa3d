#pragma once

// The world a fight needs, made up front as a level would: the fixture
// fighters' assets and tuning tables, a fresh settings store, a running
// game manager with the player and enemy collision lists, and the impact
// pool. Shared by the fight tests and the fight benchmark.

#include <filesystem>
#include <memory>
#include <string>

#include "actors/KovoActor.h"
#include "data/CharacterSetups.h"
#include "data/KovoActorDesc.h"
#include "data/KovoDescServices.h"
#include "effects/KovoImpact.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

// The fixture fighters' tuning tables for the descriptors.
class FixtureDescServices : public KovoDescServices {
public:
  FixtureDescServices()
      : player_(CharacterSetups::create("character-setup-player.csv")),
        enemy_(CharacterSetups::create("character-setup-enemy.csv")) {}
  const CharacterSetups* getPlayerSetups() const override { return player_.get(); }
  const CharacterSetups* getEnemySetups() const override { return enemy_.get(); }

private:
  eng::RefPtr<CharacterSetups> player_;
  eng::RefPtr<CharacterSetups> enemy_;
};

class FightWorld {
public:
  static constexpr unsigned kPlayerList = 1;
  static constexpr unsigned kEnemyList = 2;

  // `name` names the settings folder.
  explicit FightWorld(const std::string& name) {
    auto& files = eng::FileUtils::getInstance();
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    files.addSearchRoot(KOVO_SOURCE_DIR "/tests/content/fighters");
    dataFolder_ = std::filesystem::temp_directory_path() / ("kovo-fight-" + name);
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    files.setWritablePath(dataFolder_.string());
    eng::Settings::getInstance().open((dataFolder_ / eng::Settings::kFileName).string());
    services_ = std::make_unique<FixtureDescServices>();
    KovoDescServices::setShared(services_.get());

    game = eng::RefPtr<GameManager>::adopt(new GameManager());
    game->init();
    collisions = CollisionManager::create(game.get());
    game->setCollisionManager(collisions.get());
    collisions->addCollisionList(CollisionList::create("player", kPlayerList));
    collisions->addCollisionList(CollisionList::create("enemy", kEnemyList));
    impacts = KovoImpact::createPool(10);
    KovoActor::setImpactsPool(impacts.get());
  }

  ~FightWorld() {
    for (const auto& list : collisions->getCollisionLists()) list->clear();
    KovoActor::setImpactsPool(nullptr);
    if (impacts) KovoImpact::deactivateAll(impacts.get());
    impacts = nullptr;
    game->setCollisionManager(nullptr);
    collisions = nullptr;
    game = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    KovoDescServices::setShared(nullptr);
    eng::Settings::getInstance().close();
    eng::FileUtils::getInstance().removeAllSearchRoots();
    std::filesystem::remove_all(dataFolder_);
  }

  FightWorld(const FightWorld&) = delete;
  FightWorld& operator=(const FightWorld&) = delete;

  // A descriptor of the fixture folder or the shipped assets.
  static eng::RefPtr<KovoActorDesc> loadDesc(const std::string& file) {
    auto desc = eng::makeRef<KovoActorDesc>();
    return desc->initWithFile(file) ? desc : nullptr;
  }

  // A fighter in the world, standing at `base`.
  static eng::RefPtr<KovoActor> spawn(KovoActorDesc* desc, tCharacterType side, unsigned list, eng::Point base,
                                      tFacingDir facing) {
    eng::RefPtr<KovoActor> actor = KovoActor::createWithDesc(desc, side, list);
    if (!actor) return nullptr;
    actor->addToCollisionManager();
    actor->setBasePosition(base);
    actor->setFacingDir(facing);
    actor->setNextFacingDir(facing);
    return actor;
  }

  eng::RefPtr<GameManager> game;
  eng::RefPtr<CollisionManager> collisions;
  eng::RefPtr<ObjectPool> impacts;

private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<FixtureDescServices> services_;
};
