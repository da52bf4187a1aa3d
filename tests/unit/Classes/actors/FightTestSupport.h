#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/KovoActor.h"
#include "data/CharacterSetups.h"
#include "data/KovoActionDesc.h"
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

// A running game manager with the player and enemy collision lists, the
// impact pool and the two fixture fighters: "sparrer" (player side) and
// "dummy" (enemy side), facing each other at the same depth.
class FightTest : public ::testing::Test {
protected:
  static constexpr unsigned kPlayerList = 1;
  static constexpr unsigned kEnemyList = 2;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    auto& files = eng::FileUtils::getInstance();
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    files.addSearchRoot(KOVO_TEST_CONTENT_DIR "/fighters");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("kovo-fight-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    files.setWritablePath(dataFolder_.string());
    eng::Settings::getInstance().open((dataFolder_ / eng::Settings::kFileName).string());
    services_ = std::make_unique<FixtureDescServices>();
    KovoDescServices::setShared(services_.get());

    game_ = eng::RefPtr<GameManager>::adopt(new GameManager());
    ASSERT_TRUE(game_->init());
    collisions_ = CollisionManager::create(game_.get());
    game_->setCollisionManager(collisions_.get());
    collisions_->addCollisionList(CollisionList::create("player", kPlayerList));
    collisions_->addCollisionList(CollisionList::create("enemy", kEnemyList));
    impacts_ = KovoImpact::createPool(10);
    KovoActor::setImpactsPool(impacts_.get());

    heroDesc_ = eng::makeRef<KovoActorDesc>();
    ASSERT_TRUE(heroDesc_->initWithFile("sparrer.plist"));
    thugDesc_ = eng::makeRef<KovoActorDesc>();
    ASSERT_TRUE(thugDesc_->initWithFile("dummy.plist"));
    hero_ = spawn(heroDesc_.get(), kCharacter_Player, kPlayerList, {100, 100}, kFacingDir_Right);
    thug_ = spawn(thugDesc_.get(), kCharacter_Enemy, kEnemyList, {113, 100}, kFacingDir_Left);
  }

  void TearDown() override {
    for (KovoActor* actor : {hero_.get(), thug_.get()})
      if (actor) actor->removeFromCollisionManager();
    hero_ = thug_ = nullptr;
    KovoActor::setImpactsPool(nullptr);
    if (impacts_) KovoImpact::deactivateAll(impacts_.get());
    impacts_ = nullptr;
    game_->setCollisionManager(nullptr);
    collisions_ = nullptr;
    game_ = nullptr;
    heroDesc_ = thugDesc_ = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    KovoDescServices::setShared(nullptr);
    eng::Settings::getInstance().close();
    eng::FileUtils::getInstance().removeAllSearchRoots();
    std::filesystem::remove_all(dataFolder_);
  }

  eng::RefPtr<KovoActor> spawn(KovoActorDesc* desc, tCharacterType side, unsigned list, eng::Point base,
                               tFacingDir facing) {
    eng::RefPtr<KovoActor> actor = KovoActor::createWithDesc(desc, side, list);
    EXPECT_TRUE(actor);
    if (!actor) return nullptr;
    actor->addToCollisionManager();
    actor->setBasePosition(base);
    actor->setFacingDir(facing);
    actor->setNextFacingDir(facing);
    return actor;
  }

  // Game ticks, as the base game manager sends them.
  void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) game_->getGameTickSignal().emit(dt);
  }
  // Ticks until `done` holds; false after `maxFrames`.
  template <typename Done>
  bool framesUntil(Done done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  tKovoActionType activeType(const KovoActor* actor) const { return actor->getAction()->getType(); }

  std::filesystem::path dataFolder_;
  std::unique_ptr<FixtureDescServices> services_;
  eng::RefPtr<GameManager> game_;
  eng::RefPtr<CollisionManager> collisions_;
  eng::RefPtr<ObjectPool> impacts_;
  eng::RefPtr<KovoActorDesc> heroDesc_;
  eng::RefPtr<KovoActorDesc> thugDesc_;
  eng::RefPtr<KovoActor> hero_;
  eng::RefPtr<KovoActor> thug_;
};
