/*
 * Checks the data classes as Lua scripts see them. The fixture adds a script engine to the roots
 * and settings store that DataTest prepares, and each lua() call wraps that engine's Lua state in
 * a new runner, so globals set by run() are there for later eval() and errorOf() calls. Results
 * are compared as text, so the tables pair a Lua expression with the string it should give.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"
#include "scripting/KovoScriptEngine.h"

namespace {

class DataScriptTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    engine_ = eng::makeRef<KovoScriptEngine>();
  }

  LuaTestRunner lua() { return LuaTestRunner(engine_->getLuaEngine()->getLuaState()); }

  eng::RefPtr<KovoScriptEngine> engine_;
};

TEST_F(DataScriptTest, TuningTablesGiveFoundAndTheIntegerValue) {
  lua().run("setups = CharacterSetups:create('setups.csv')");
  // The value is cut toward zero, the caller's default included: -3.9 comes back as -3, not -4.
  const std::pair<const char*, const char*> cases[] = {
      {"setups:getValue('R', 'MaxHealth', 0)", "true 20"},
      {"setups:getValue('Trunc', 'MaxHealth', 0)", "true -2"},
      {"setups:getValue('Nobody', 'MaxHealth', 1.7)", "false 1"},
      {"setups:getValue('R', 'MinSpeed', -3.9)", "false -3"},
  };
  for (const auto& [call, expected] : cases) {
    // getValue returns two results but eval compares one text, so a Lua function joins them: true
    // and 20 become "true 20".
    const std::string both = "(function(found, value) return tostring(found) .. ' ' .. value end)(" + std::string(call) + ")";
    EXPECT_EQ(lua().eval(both), expected) << call;
  }
  // With a start position of 0, rfind can match only at the front, so 0 means the message starts
  // with this text.
  EXPECT_EQ(lua().errorOf("setups:getValue('R', 'MaxHealth', 'x')").rfind("error in function 'getValue'.", 0), 0u);
}

TEST_F(DataScriptTest, DescriptorsLoadAndAnswerScripts) {
  lua().run(R"(
    desc = KovoActorDesc:new_local()
    loaded = desc:initWithFile('fixture-base.plist')
    idle = desc:getStartAction(kKAT_Idle)
  )");
  // Duration is a float, so 1.2 reaches Lua as the nearest float and shows its rounding in 14
  // digits.
  const std::pair<const char*, const char*> cases[] = {
      {"loaded", "true"},
      {"desc:getDisplayName()", "Base"},
      {"idle.Duration", "1.2000000476837"},
      {"tolua.type(idle)", "KovoActionDesc"},
      {"desc:getStartAction(kKAT_Jump)", "nil"},
      {"desc:getActionDesc('LightAttack'):getNextInCombo(kKAT_LightAttack) == desc:getActionDesc('LightAttack2')",
       "true"},
      {"desc:getNumRPGPoints(kRPG_Power)", "0"},
      {"desc:getMaxRPGPoints(kRPG_Power)", "10"},
      {"desc:getMaxXPLevel()", "40"},
      {"desc:getXPLevel()", "0"},
      {"desc:hasMaxXPLevel()", "false"},
      {"tolua.type(desc:getDefaultSpriteFrame())", "SpriteFrame"},
      {"KovoActionDesc:initSpriteSheet('sprites/hero')", "true"},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(lua().eval(expression), expected) << expression;

  lua().run("idle.Duration = 2; desc:increaseXPPoints(150); desc:updateRunningXPPointsTotal()");
  EXPECT_EQ(lua().eval("idle.Duration"), "2");
  EXPECT_EQ(lua().eval("desc:getNumXPLevelsSinceUpgrade() > 0"), "true");
  EXPECT_EQ(lua().eval("desc:increaseRPGPoints(kRPG_Health)"), "true");
  // The first point is the bottom of the scale, so buying one still reports no progress.
  EXPECT_EQ(lua().eval("desc:getRPGPointsProgress(kCharacter_Player, kRPG_Health)"), "0");
}

TEST_F(DataScriptTest, NumbersOutOfRangeRaiseScriptErrors) {
  lua().run("desc = KovoActorDesc:new_local(); desc:initWithFile('fixture-base.plist')");
  const char* calls[] = {
      "desc:getStartAction(kKAT_MAX)",     "desc:getNumRPGPoints(kRPG_MAX)",
      "desc:getMinRPGPoints(-1)",          "desc:increaseRPGPoints(4)",
      "desc:getHealth(kCharacter_MAX)",    "desc:getPower(kCharacter_Player, 28)",
      "desc:getActionDesc('Idle'):getNextInCombo(99)",
  };
  for (const char* call : calls) {
    // Calls can be chained, so the name is taken after the last colon: getNextInCombo(99) is cut
    // at its bracket to getNextInCombo.
    const std::string function = std::string(call).substr(std::string(call).rfind(':') + 1);
    const std::string name = function.substr(0, function.find('('));
    EXPECT_EQ(lua().errorOf(call).rfind("error in function '" + name + "'.", 0), 0u) << call;
  }
  EXPECT_EQ(lua().errorOf("desc:getSpeed('fast')").rfind("error in function 'getSpeed'.", 0), 0u);
}

}  // namespace
