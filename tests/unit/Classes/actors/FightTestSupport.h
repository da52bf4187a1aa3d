/*
 * Gives each test its own fight world with two fighters in it, and lets time pass only when the
 * test asks. SetUp goes from the world to the descriptors to the actors, and TearDown lets go in
 * the reverse order, so that the world is destroyed last. Tests move time through frames() and
 * framesUntil(), which emit the game tick signal.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FightWorld.h"

// The fight world with the two fixture fighters: "sparrer" (player side)
// and "dummy" (enemy side), facing each other at the same depth.
class FightTest : public ::testing::Test {
protected:
  static constexpr unsigned kPlayerList = FightWorld::kPlayerList;
  static constexpr unsigned kEnemyList = FightWorld::kEnemyList;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The world empties the folder of this name, so the name is unique to the test, and tests
    // running side by side do not delete each other's settings.
    world_ = std::make_unique<FightWorld>(std::string(test->test_suite_name()) + "-" + test->name());
    game_ = world_->game;
    impacts_ = world_->impacts;
    heroDesc_ = FightWorld::loadDesc("sparrer.plist");
    thugDesc_ = FightWorld::loadDesc("dummy.plist");
    ASSERT_TRUE(heroDesc_ && thugDesc_);
    hero_ = spawn(heroDesc_.get(), kCharacter_Player, kPlayerList, {100, 100}, kFacingDir_Right);
    thug_ = spawn(thugDesc_.get(), kCharacter_Enemy, kEnemyList, {113, 100}, kFacingDir_Left);
  }

  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when the actors may still be null.
    for (KovoActor* actor : {hero_.get(), thug_.get()})
      if (actor) actor->removeFromCollisionManager();
    hero_ = thug_ = nullptr;
    heroDesc_ = thugDesc_ = nullptr;
    game_ = nullptr;
    impacts_ = nullptr;
    world_.reset();
  }

  eng::RefPtr<KovoActor> spawn(KovoActorDesc* desc, tCharacterType side, unsigned list, eng::Point base,
                               tFacingDir facing) {
    eng::RefPtr<KovoActor> actor = FightWorld::spawn(desc, side, list, base, facing);
    EXPECT_TRUE(actor);
    return actor;
  }

  // Game ticks, as the base game manager sends them.
  void frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) game_->getGameTickSignal().emit(dt);
  }
  // Ticks until `done` holds; false after `maxFrames`.
  template <typename Done>
  bool framesUntil(Done done, int maxFrames = 600) {
    // The condition is checked before the first tick and once more after the last, so a state that
    // already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  tKovoActionType activeType(const KovoActor* actor) const { return actor->getAction()->getType(); }

  std::unique_ptr<FightWorld> world_;
  eng::RefPtr<GameManager> game_;
  eng::RefPtr<ObjectPool> impacts_;
  eng::RefPtr<KovoActorDesc> heroDesc_;
  eng::RefPtr<KovoActorDesc> thugDesc_;
  eng::RefPtr<KovoActor> hero_;
  eng::RefPtr<KovoActor> thug_;
};
