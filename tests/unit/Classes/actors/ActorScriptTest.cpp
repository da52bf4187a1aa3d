/*
 * Drives a fighter from Lua and checks what scripts can read back from it. SetUp builds the fight
 * world, then a script engine, and leaves two Lua globals, heroDesc and the actor a, which the
 * test bodies refer to by name. The tests compare the results of eval as text, so numbers and
 * booleans appear as strings. State carries over from one line to the next within a test, because
 * they all act on the same actor.
 */
#include <gtest/gtest.h>
#include <tolua++.h>

#include "FightTestSupport.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"
#include "scripting/KovoScriptEngine.h"

namespace {

// The fighters as level scripts see them.
class ActorScriptTest : public FightTest {
protected:
  void SetUp() override {
    FightTest::SetUp();
    engine = eng::makeRef<KovoScriptEngine>();
    // The test keeps the descriptor: a script's delete would destroy it
    // under the actor that holds it.
    lua_State* state = engine->getLuaEngine()->getLuaState();
    tolua_pushusertype(state, heroDesc_.get(), "KovoActorDesc");
    lua_setglobal(state, "heroDesc");
    lua().run(R"(
      a = KovoActor:createWithDesc(heroDesc, kCharacter_Player, 1)
      a:addToCollisionManager()
      a:setBasePosition(Point(50, 80))
    )");
  }
  void TearDown() override {
    // The script made this actor, so the script deletes it while the Lua state still exists. The
    // base TearDown only takes hero_ and thug_ off the collision manager.
    lua().run("a:delete()");
    engine = nullptr;
    FightTest::TearDown();
  }
  LuaTestRunner lua() { return LuaTestRunner(engine->getLuaEngine()->getLuaState()); }

  eng::RefPtr<KovoScriptEngine> engine;
};

TEST_F(ActorScriptTest, ScriptsDriveAndReadAFighter) {
  EXPECT_EQ(lua().eval("tolua.type(a)"), "KovoActor");
  EXPECT_EQ(lua().eval("a:getCharacterType()"), "0");
  EXPECT_EQ(lua().eval("a:getAction().Duration > 0"), "true");
  EXPECT_EQ(lua().eval("a:isStanding() and a:isAlive() and a:canTakeDamage()"), "true");
  EXPECT_EQ(lua().eval("a:getBasePosition().x"), "50");
  EXPECT_EQ(lua().eval("a:doAction(kKAT_LightAttack)"), "true");
  EXPECT_EQ(lua().eval("a:isActionTypeOf(kKAT_LightAttack)"), "true");
  // With true, actions further down the stack count as well, so idle is still found beneath the
  // running light attack.
  EXPECT_EQ(lua().eval("a:isActionTypeOf(kKAT_Idle, true)"), "true");
  EXPECT_EQ(lua().eval("a:doAction(kKAT_HeavyAttack, false)"), "false");
  EXPECT_EQ(lua().eval("a:doAction(99)"), "false");
  lua().run("a:setFacingDir(kFacingDir_Left) a.NextFacingDir = kFacingDir_Left a.Speed = 12 a.Height = 3");
  EXPECT_EQ(lua().eval("a.FacingDir"), "0");
  EXPECT_EQ(lua().eval("a.Speed"), "12");
  EXPECT_EQ(lua().eval("a.Height"), "3");
  EXPECT_EQ(lua().eval("a.HealthRegenActive"), "true");
  EXPECT_EQ(lua().eval("a.Desc == heroDesc"), "true");
  lua().run("a:setHealth(40)");
  EXPECT_EQ(lua().eval("a:getHealth()"), "40");
  // The value is a fraction of full health: 40 of 100 as a float, widened to a Lua number and
  // printed with 14 significant digits.
  EXPECT_EQ(lua().eval("a:getHealthValue()"), "0.40000000596046");
  EXPECT_EQ(lua().eval("a:getCollisionBoundsInWorldSpace().size.height > 0"), "true");
  EXPECT_EQ(lua().eval("KovoActor:toKovoActor(a) == a"), "true");
  EXPECT_EQ(lua().eval("a:getNextAction(kKAT_LightAttack):willAttackHitActor(a, a)"), "false");
  EXPECT_EQ(lua().eval("KovoActor:toKovoActor(Node:create())"), "nil");
}

TEST_F(ActorScriptTest, ArgumentsAreChecked) {
  // rfind from position 0 can match only at the very start, so 0 means the message begins with
  // this text, whatever follows it.
  EXPECT_EQ(lua().errorOf("a:doAction('Punch')").rfind("error in function 'doAction'.", 0), 0u);
  EXPECT_EQ(lua().errorOf("a:doTakeDamage(5)").rfind("error in function 'doTakeDamage'.", 0), 0u);
}

TEST_F(ActorScriptTest, ScriptDamageReachesTheFighter) {
  EXPECT_EQ(lua().eval("a:doTakeDamage(10, Point(0, 0), Point(1, 0), kAttackType_Normal)"), "true");
  EXPECT_EQ(lua().eval("a:isActionTypeOf(kKAT_TakeDamage)"), "true");
}

}  // namespace
