/*
 * Runs scripts against a live scene graph and checks the script bindings: the wording of argument
 * errors, the calls refused before they reach the engine, the class a returned object reports, and
 * actions that progress as frames are drawn. SetUp starts a scene on the shared Director and
 * publishes it to Lua; TearDown ends the Director again. Error texts are compared without the
 * position Lua puts in front, which LuaTestRunner strips.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"

namespace {

// Scripts see a running scene as the global "scene".
class ScriptBindingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The Director is shared by all tests in the process, so anything still running from before is
    // ended first.
    director->end();
    scene = eng::Scene::create();
    director->runWithScene(scene);
    host.pushObject(scene, "Scene");
    lua_setglobal(host.getLuaState(), "scene");
  }
  // Runs before the fixture's members are destroyed, so the scene is torn down while the Lua state
  // is still open.
  void TearDown() override { director->end(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) director->drawFrame(1 / 60.0f);
  }

  std::string errorOf(const std::string& code) { return lua.errorOf(code); }
  void run(const std::string& code) { lua.run(code); }
  std::string eval(const std::string& expression) { return lua.eval(expression); }

  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = nullptr;
  eng::LogCapture log;
  eng::LuaHost host;
  LuaTestRunner lua{host.getLuaState()};
};

TEST_F(ScriptBindingsTest, ArgumentErrorsNameTheFunctionAndTheArgument) {
  // A colon call passes the node as argument #1, so the first value written in the parentheses is
  // reported as #2. That is why setTag(1, 2) complains about #3, the surplus one, and why the dot
  // call Node.create() lacks #1.
  run("node = Node:create(); scene:addChild(node)");
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"node:setTag('seven')", "error in function 'setTag'.\n     argument #2 is 'string'; 'number' expected.\n"},
      {"node:setTag()", "error in function 'setTag'.\n     argument #2 is '[no object]'; 'number' expected.\n"},
      {"node:setTag(1, 2)", "error in function 'setTag'.\n     argument #3 is 'number'; '[no object]' expected.\n"},
      {"node:setVisible(1)", "error in function 'setVisible'.\n     argument #2 is 'number'; 'boolean' expected.\n"},
      // Overloads: the error names the function once every form has refused.
      {"node:setPosition('x', 2)",
       "error in function 'setPosition'.\n     argument #2 is 'string'; 'Point' expected.\n"},
      {"node:addChild(MoveTo:create(1, Point(0, 0)))",
       "error in function 'addChild'.\n     argument #2 is 'MoveTo'; 'Node' expected.\n"},
      {"Node.setTag(nil, 1)", "invalid 'self' in function 'setTag'"},
      {"Node.addChild(nil, Node:create())", "invalid 'self' in function 'addChild'"},
      {"Node.runAction(nil, Show:create())", "invalid 'self' in function 'runAction'"},
      // A class function needs its class table first.
      {"Node.create()", "error in function 'create'.\n     argument #1 is '[no object]'; 'Node' expected.\n"},
      // Raised straight under pcall there is no position in front.
      {"local ok, e = pcall(node.setTag, node, {}); error(e, 0)",
       "error in function 'setTag'.\n     argument #2 is 'table'; 'number' expected.\n"},
  };
  // The pcall case rethrows with level 0 so that Lua adds no position; errorOf() then finds
  // nothing to strip and returns the message whole.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.code), c.error) << c.code;
  // The tag still has its unset value, so none of the refused calls took effect, not even
  // setTag(1, 2), whose first number was acceptable.
  EXPECT_EQ(eval("node:getTag()"), "-1");
}

TEST_F(ScriptBindingsTest, CallsTheEngineWouldStopOnAreScriptErrors) {
  // Builds scene > parent > child with an action running on child. No frame is drawn in this test,
  // so the five-second delay cannot finish before the cases need it.
  run("parent = Node:create(); scene:addChild(parent); child = Node:create(); parent:addChild(child)\n"
      "running = DelayTime:create(5); child:runAction(running)");
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"parent:addChild(nil)", "error in function 'addChild'.\n     argument #2 is 'nil'; 'Node' expected.\n"},
      {"parent:addChild(nil, 1, 2)", "error in function 'addChild'.\n     argument #2 is 'nil'; 'Node' expected.\n"},
      {"scene:addChild(child)", "error in function 'addChild'.\n     argument #2 already has a parent.\n"},
      {"parent:addChild(parent)",
       "error in function 'addChild'.\n     argument #2 is the node itself or one of its parents.\n"},
      {"child:addChild(scene, 1)",
       "error in function 'addChild'.\n     argument #2 is the node itself or one of its parents.\n"},
      {"child:runAction(nil)", "error in function 'runAction'.\n     argument #2 is 'nil'; 'Action' expected.\n"},
      {"parent:runAction(running)", "error in function 'runAction'.\n     argument #2 is already running.\n"},
      {"EaseInOut:create(nil, 2)",
       "error in function 'create'.\n     argument #2 is 'nil'; 'ActionInterval' expected.\n"},
      {"Repeat:create(nil, 2)", "error in function 'create'.\n     argument #2 is 'nil'; 'ActionInterval' expected.\n"},
      {"RepeatForever:create(nil)",
       "error in function 'create'.\n     argument #2 is 'nil'; 'ActionInterval' expected.\n"},
  };
  // parent:addChild(parent) breaks two rules, as parent already sits in the scene. The expected
  // text names the loop, so that check has to come before the one for an existing parent.
  // child:addChild(scene, 1) shows that the whole chain of parents is searched, not just the
  // nearest.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.code), c.error) << c.code;
  // Three counts joined as text: scene has 1 child, parent has 1 child, and parent runs 0 actions.
  // The refused calls therefore left the graph as it was.
  EXPECT_EQ(eval("scene:getChildrenCount() .. parent:getChildrenCount() .. parent:numberOfRunningActions()"),
            "110");
}

TEST_F(ScriptBindingsTest, DerivedClassesAreAcceptedWhereTheirBaseIsExpected) {
  // Layer, Sprite and Scene are passed where a Node is expected, and Sequence where RepeatForever
  // wants an ActionInterval. The last number given to addChild is the tag looked up below.
  run("layer = Layer:create(); scene:addChild(layer, 2, 20)\n"
      "sprite = Sprite:create(); layer:addChild(sprite, 0, 30)\n"
      "layer:addChild(Scene:create())\n"
      "sprite:runAction(RepeatForever:create(Sequence:create(MoveBy:create(1, Point(1, 0)), FadeIn:create(1))))");
  // A value keeps the class it was first seen with.
  EXPECT_EQ(eval("tolua.type(scene:getChildByTag(20)) .. ' ' .. tolua.type(layer:getChildByTag(30))"),
            "Layer Sprite");
  // Looking up the same native object again must give a value that compares equal to the one the
  // script already holds.
  EXPECT_EQ(eval("scene:getChildByTag(20) == layer"), "true");
  EXPECT_EQ(eval("sprite:getParent() == layer"), "true");
  EXPECT_EQ(eval("sprite:numberOfRunningActions()"), "1");
  EXPECT_EQ(eval("scene:getChildByTag(99)"), "nil");
}

TEST_F(ScriptBindingsTest, LevelScriptsMoveShowScaleAndFadeNodes) {
  // Three actions run on the node at once, each lasting half a second; Show follows the move
  // because both are in one sequence.
  run(R"(
    node = Sprite:create()
    scene:addChild(node, 0, 5)
    node:setPosition(Point(10, 20))
    node:setScale(2)
    node:setOpacity(200)
    node:setVisible(false)
    node:runAction(Sequence:create(MoveBy:create(0.5, Point(30, -20)), Show:create()))
    node:runAction(FadeTo:create(0.5, 100))
    node:runAction(EaseInOut:create(ScaleTo:create(0.5, 3, 4), 2))
  )");
  // Starting an action changes nothing until a frame is drawn, so the values set directly are
  // still in place.
  EXPECT_EQ(eval("node:getPositionX() .. ',' .. node:getPositionY() .. ' ' .. node:getScale() .. ' ' .. "
                 "node:getOpacity() .. ' ' .. tostring(node:isVisible())"),
            "10,20 2 200 false");
  // 40 frames are about 0.67 seconds, past the end of all the half-second actions. The relative
  // move ends at 10 + 30 = 40 and 20 - 20 = 0, while scale and fade reach their absolute targets.
  frames(40);
  EXPECT_EQ(eval("node:getPosition().x .. ',' .. node:getPosition().y .. ' ' .. node:getScaleX() .. ',' .. "
                 "node:getScaleY() .. ' ' .. node:getOpacity() .. ' ' .. tostring(node:isVisible())"),
            "40,0 3,4 100 true");
  // Finished actions are removed from the node without the script having to stop them.
  EXPECT_EQ(eval("scene:getChildByTag(5):numberOfRunningActions()"), "0");
  // Positions are copied out: changing the copy leaves the node alone.
  EXPECT_EQ(eval("(function() local p = node:getPosition(); p.x = 99; return node:getPositionX() end)()"), "40");
}

}  // namespace
