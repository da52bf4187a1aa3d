/*
 * Checks that a collision box enters the manager's list for its type when it is created, and that
 * it gives up its component when it is removed or the list is cleared. The fixture registers a
 * backdrop list and no other, so a backdrop box can be made while a box of another type is
 * refused.
 */
#include "actors/KovoCollision.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"
#include "scripting/KovoScriptEngine.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

namespace {

// A game manager with the backdrop list only, without the rest of its start-up.
class KovoCollisionTest : public testing::Test {
protected:
  void SetUp() override {
    gameManager->setCollisionManager(CollisionManager::create(gameManager.get()));
    gameManager->getCollisionManager()->addCollisionList(CollisionList::create("backdrop", kCollisionType_Backdrop));
  }
  // Releases what the test left in the autorelease pool, so nothing is carried into the next test.
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  CollisionList* backdrop() { return gameManager->getCollisionManager()->getCollisionList(kCollisionType_Backdrop); }

  eng::RefPtr<GameManager> gameManager = eng::RefPtr<GameManager>::adopt(new GameManager());
};

TEST_F(KovoCollisionTest, JoinsTheListOfItsTypeAndLeavesIt) {
  eng::RefPtr<KovoCollision> box = KovoCollision::create(kCollisionType_Backdrop);
  ASSERT_TRUE(box);
  ActorComponent* component = box->getCollisionComponent();
  ASSERT_TRUE(component);
  EXPECT_EQ(component->getOwner(), box.get());
  EXPECT_TRUE(backdrop()->containsObject(component));
  box->removeFromCollisionManager();
  EXPECT_TRUE(backdrop()->getList().empty());
  EXPECT_EQ(box->getCollisionComponent(), nullptr);
}

TEST_F(KovoCollisionTest, ABoxWhoseListIsClearedForgetsItsComponent) {
  eng::RefPtr<KovoCollision> box = KovoCollision::create(kCollisionType_Backdrop);
  ASSERT_TRUE(box);
  // Drops the references the pool still holds, so that clearing the list decides what becomes of
  // the component.
  eng::AutoreleasePool::getInstance().drain();
  backdrop()->clear();
  EXPECT_EQ(box->getCollisionComponent(), nullptr);
  // Removal must also work when the component has already gone.
  box->removeFromCollisionManager();
}

TEST_F(KovoCollisionTest, WithoutAListOfItsTypeThereIsNoBox) {
  eng::LogCapture log;
  EXPECT_EQ(KovoCollision::create(kCollisionType_Bounds), nullptr);
  // 16 is the value of the bounds type, for which the fixture has no list.
  EXPECT_TRUE(log.contains("KovoCollision::init - no collision list of type 16"));
}

TEST_F(KovoCollisionTest, ScriptsSeeComponentsAsActorComponent) {
  eng::RefPtr<KovoScriptEngine> engine = eng::makeRef<KovoScriptEngine>();
  LuaTestRunner lua(engine->getLuaEngine()->getLuaState());
  // The function leaves the type name in a global, which the runner then reads from the same Lua
  // state.
  lua.run("function seen(component) seenType = tolua.type(component) end");
  eng::RefPtr<KovoCollision> box = KovoCollision::create(kCollisionType_Backdrop);
  ASSERT_TRUE(box);
  ASSERT_TRUE(engine->executeCallFuncN("seen", box->getCollisionComponent(), "ActorComponent"));
  EXPECT_EQ(lua.eval("seenType"), "ActorComponent");
}

}  // namespace
