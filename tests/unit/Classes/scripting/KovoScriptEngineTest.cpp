/*
 * Drives KovoScriptEngine against a live Lua state and checks how it loads script files, turns Lua
 * values into references and calls script functions. The fixture gives each test its own engine,
 * log capture and script folder. A typical test defines Lua globals with run(), makes an engine
 * call from C++, then reads the effect back through eval(), the captured log and the height of the
 * Lua stack. The two call families differ on failure: callFunction leaves the caller's stack
 * values alone, while the executeCallFunc forms empty the stack once they have tried the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <lua.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"
#include "scripting/KovoScriptEngine.h"

namespace {

class KovoScriptEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The test name keeps the folders of one run apart; the seed separates only runs that have
    // different seeds.
    scriptFolder = std::filesystem::temp_directory_path() /
                   ("kovo-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scriptFolder);
    // Lets tests load a script by its bare name, such as "common.lua". The engine member already
    // exists here, since gtest constructs the fixture before it calls SetUp.
    eng::FileUtils::getInstance().addSearchRoot(scriptFolder.string());
  }
  void TearDown() override {
    // FileUtils is shared by the whole process, so the root must go before the folder does. This
    // drops every root, not just the one added in SetUp, so no test may count on roots set up
    // earlier.
    eng::FileUtils::getInstance().removeAllSearchRoots();
    std::filesystem::remove_all(scriptFolder);
  }

  void writeScript(const std::string& name, const std::string& code) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the engine opens it.
    std::ofstream(scriptFolder / name) << code;
  }

  // Asked from the engine on each use, because setLuaEngine can swap the host. A stored pointer
  // would still mean the old state after that.
  lua_State* state() { return engine->getLuaEngine()->getLuaState(); }

  void run(const std::string& code) { LuaTestRunner(state()).run(code); }
  std::string eval(const std::string& expression) { return LuaTestRunner(state()).eval(expression); }

  // record(...) keeps its arguments as text in the global "recorded":
  // "<type>:<value>" each, a Point by its x.
  void defineRecorder() {
    // select('#', ...) also counts nil arguments, which a table length could lose, so a null
    // object shows up as "nil:nil". Point{1, 2} followed by 0.5 gives "Point:1 number:0.5", and a
    // call without arguments gives "". A userdata without an x gives "nil" as its value, because
    // tostring(nil) is a non-empty string and the "or" branch is not taken.
    run(R"(
      function record(...)
        local parts = {}
        for i = 1, select('#', ...) do
          local v = select(i, ...)
          parts[i] = tolua.type(v) .. ':' .. (type(v) == 'userdata' and tostring(v.x) or tostring(v))
        end
        recorded = table.concat(parts, ' ')
      end)");
  }

  std::filesystem::path scriptFolder;
  // Declared before engine, so it is constructed first and destroyed last, and is there for the
  // engine's whole life.
  eng::LogCapture log;
  eng::RefPtr<KovoScriptEngine> engine = eng::makeRef<KovoScriptEngine>();
};

// Scripts use these names as plain globals, so a changed number changes what existing scripts
// mean. Two names may share a value: kKAT_MIN and kKAT_Idle are both 0.
TEST_F(KovoScriptEngineTest, EveryConstantIsAGlobalNumber) {
  struct Constant {
    const char* name;
    int value;
  } constants[] = {
      {"KOVOSCRIPTFUNC_NULL", 0}, {"KOVOSCRIPTREF_NULL", -1}, {"MAX_NUM_RPG_LEVELS", 11},
      {"kCharacter_Player", 0}, {"kCharacter_Enemy", 1}, {"kCharacter_MAX", 2},
      {"kDifficulty_Easy", 0}, {"kDifficulty_Normal", 1}, {"kDifficulty_Hard", 2}, {"kDifficulty_MAX", 3},
      {"kRPG_Health", 0}, {"kRPG_Power", 1}, {"kRPG_Speed", 2}, {"kRPG_Special", 3}, {"kRPG_MAX", 4},
      {"kKAT_MIN", 0}, {"kKAT_Idle", 0}, {"kKAT_Walk", 1}, {"kKAT_FallForward", 2}, {"kKAT_FallBack", 3},
      {"kKAT_Floored", 4}, {"kKAT_FlooredTakeDamage", 5}, {"kKAT_StandUp", 6}, {"kKAT_Jump", 7},
      {"kKAT_JumpAttack", 8}, {"kKAT_LightAttack", 9}, {"kKAT_HeavyAttack", 10}, {"kKAT_ForwardAttack", 11},
      {"kKAT_BackAttack", 12}, {"kKAT_RushAttackIntro", 13}, {"kKAT_RushAttack", 14},
      {"kKAT_GroundAttack", 15}, {"kKAT_TakeDamage", 16}, {"kKAT_Stunned", 17}, {"kKAT_Grabbed", 18},
      {"kKAT_GrabbedImpact", 19}, {"kKAT_Grab", 20}, {"kKAT_GrabLightAttack", 21},
      {"kKAT_GrabHeavyAttack", 22}, {"kKAT_GrabThrowBack", 23}, {"kKAT_GrabThrowForward", 24},
      {"kKAT_Thrown", 25}, {"kKAT_ThrownBack", 26}, {"kKAT_Default", 27}, {"kKAT_MAX", 28},
      {"kKET_None", 0}, {"kKET_Attack", 1}, {"kKET_Sound", 2}, {"kKET_Fall", 3}, {"kKET_Jump", 4},
      {"kKET_Delay", 5}, {"kKET_GrabTarget", 6}, {"kKET_Throw", 7},
      {"kFacingDir_Left", 0}, {"kFacingDir_Right", 1},
      {"kKovoGameMode_Story", 0}, {"kKovoGameMode_Arena", 1}, {"kKovoGameMode_MAX", 2},
      {"kSpawnDir_Left", 0}, {"kSpawnDir_Right", 1}, {"kSpawnDir_Random", 2}, {"kSpawnDir_MAX", 3},
      {"kBotTrigger_Spawned", 0}, {"kBotTrigger_Killed", 1}, {"kBotTrigger_Died", 2},
      {"kBotTrigger_ReachedTarget", 3}, {"kBotTrigger_Stunned", 4}, {"kBotTrigger_StunnedFinished", 5},
      {"kBotTrigger_Grabbed", 6}, {"kBotTrigger_GrabbedFinished", 7}, {"kBotTrigger_MAX", 8},
      // Known to the game's own code as well (tKovoAttackType, action stack modes).
      {"kAttackType_Normal", 0}, {"kAttackType_KO", 1}, {"kAttackType_Stun", 2}, {"kAttackType_Throw", 3},
      {"kActionInterrupt_Replace", 0}, {"kActionInterrupt_Resume", 1}, {"kActionInterrupt_KeepRunning", 2},
      {"kActionInterrupt_Restart", 3},
      {"kActionPlayback_Normal", 0}, {"kActionPlayback_MovementScaled", 1}, {"kActionPlayback_UntilLanded", 2},
  };
  for (const Constant& c : constants) {
    lua_getglobal(state(), c.name);
    // Needed besides the comparison below: lua_tonumber returns 0 for nil, so an undefined
    // constant whose value should be 0 would pass unnoticed.
    EXPECT_TRUE(lua_isnumber(state(), -1)) << c.name;
    EXPECT_EQ(lua_tonumber(state(), -1), c.value) << c.name;
    // Each lua_getglobal pushes one value; without this pop the stack would grow by one for every
    // constant.
    lua_pop(state(), 1);
  }
}

// Contrasts two kinds of failure. A syntax error is found while the file is compiled, before any
// statement runs; a run error comes after earlier statements have taken effect.
TEST_F(KovoScriptEngineTest, ScriptFilesShareTheGlobalsAndAFailingFileKeepsThem) {
  writeScript("common.lua", "shared = 'common'\nfunction init() return 1 end\n");
  writeScript("broken.lua", "shared = 'broken'\nthis is not lua\n");
  writeScript("failing.lua", "shared = 'failing'\nerror('stop here')\n");

  EXPECT_TRUE(engine->loadAndExecuteScriptFile("common.lua"));
  EXPECT_TRUE(log.lines().empty());

  EXPECT_FALSE(engine->loadAndExecuteScriptFile("broken.lua"));
  // Two lines for each failure: first Lua's own message with file and line, then the engine's line
  // naming the file.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[LUA ERROR] broken.lua:2: '=' expected near 'is'",
                             "ERROR: Unable to execute script file 'broken.lua'",
                         }));
  // The first line of broken.lua is valid but never ran, so shared is still 'common'. Joined with
  // the type of init this reads "commonfunction".
  EXPECT_EQ(eval("shared .. type(init)"), "commonfunction");

  // A run error stops the chunk where it is raised; what ran before stays.
  log.clear();
  EXPECT_FALSE(engine->loadAndExecuteScriptFile("failing.lua"));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[LUA ERROR] failing.lua:2: stop here",
                             "ERROR: Unable to execute script file 'failing.lua'",
                         }));
  EXPECT_EQ(eval("shared"), "failing");
  // The error messages of both failed loads have been taken off the stack again.
  EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(KovoScriptEngineTest, AMissingScriptFileIsLogged) {
  EXPECT_FALSE(engine->loadAndExecuteScriptFile("level-99.lua"));
  // There is no "[LUA ERROR]" line here, because without a file nothing reaches the Lua compiler.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR: Unable to open script file 'level-99.lua'!"});
}

// Looking up by name accepts a global only if its value is a function. someText holds the text
// 'count', which names a function, but that is not followed any further.
TEST_F(KovoScriptEngineTest, ReferencesByNameOnlyDenoteFunctions) {
  run("calls = 0\nfunction count() calls = calls + 1 end\nsomeTable = {}\nsomeNumber = 3\nsomeText = 'count'");
  for (const char* name : {"someTable", "someNumber", "someText", "undefined"}) {
    EXPECT_EQ(engine->createRef(name), KOVOSCRIPTREF_NULL) << name;
  }
  int ref = engine->createRef("count");
  // The null reference is -1, so zero and above is the range of usable ones.
  EXPECT_GE(ref, 0);
  EXPECT_EQ(lua_gettop(state()), 0);

  // The reference holds the function itself, not the name.
  run("count_ = count\ncount = nil");
  // The global count is nil by now, so a lookup by name would fail; only the stored function value
  // can make this call work.
  EXPECT_TRUE(engine->callFunction(ref));
  EXPECT_EQ(eval("calls"), "1");

  // The null reference is released as well, so callers can release what createRef gave them
  // without testing it first.
  engine->releaseRef(ref);
  engine->releaseRef(KOVOSCRIPTREF_NULL);
  // Tested before any other reference is made, since Lua may hand a released registry key to the
  // next luaL_ref, and the number would then denote another value.
  EXPECT_FALSE(engine->callFunction(ref));
  EXPECT_EQ(eval("calls"), "1");
}

// As a bound function does: it passes the stack position of its handler
// argument, or KOVOSCRIPTFUNC_NULL when the script gave none.
struct HandlerKeeper {
  // Static, because Lua takes a plain function pointer that can carry no captures. The pointer
  // does not keep the engine alive, so it means something only during the test that set it.
  static inline KovoScriptEngine* engine = nullptr;
  static inline int kept = KOVOSCRIPTREF_NULL;
  static int keep(lua_State* state) {
    // Stack position 1 is the first argument of a native function. keep() has a stack height of 0
    // and passes KOVOSCRIPTFUNC_NULL; keep(nil) has a height of 1 and leaves it to createRef to
    // turn the nil into the null reference.
    kept = engine->createRef(lua_gettop(state) >= 1 ? 1 : KOVOSCRIPTFUNC_NULL);
    // The number of results handed back to Lua.
    return 0;
  }
};

TEST_F(KovoScriptEngineTest, ANativeFunctionKeepsTheHandlerItWasGiven) {
  HandlerKeeper::engine = engine.get();
  lua_register(state(), "keep", HandlerKeeper::keep);
  // The handler is anonymous, so after keep returns the script has no way to reach it. The
  // reference alone protects it from garbage collection.
  run("calls = 0\nkeep(function(step) calls = calls + step end)");
  int ref = HandlerKeeper::kept;
  EXPECT_GE(ref, 0);
  EXPECT_TRUE(engine->callFunction(ref, 2.0f));
  EXPECT_TRUE(engine->callFunction(ref, 3.0f));
  // 2 from the first call plus 3 from the second: the same function ran twice and received its
  // step argument each time.
  EXPECT_EQ(eval("calls"), "5");
  engine->releaseRef(ref);

  for (const char* noHandler : {"keep()", "keep(nil)"}) {
    run(noHandler);
    EXPECT_EQ(HandlerKeeper::kept, KOVOSCRIPTREF_NULL) << noHandler;
  }
}

// A stack index is less strict than a name: a number or a table can be referenced too, and only
// calling it fails. The stack holds 5 at position 1, nil at 2 and the table at 3.
TEST_F(KovoScriptEngineTest, ReferencesByStackIndexTakeAnyValueButNil) {
  lua_State* L = state();
  lua_pushinteger(L, 5);
  lua_pushnil(L);
  lua_newtable(L);

  EXPECT_EQ(engine->createRef(KOVOSCRIPTFUNC_NULL), KOVOSCRIPTREF_NULL);
  EXPECT_EQ(engine->createRef(2), KOVOSCRIPTREF_NULL);
  // Position 7 lies above the three values and -4 below them, so neither names a value. Both must
  // give the null reference rather than read outside the stack.
  EXPECT_EQ(engine->createRef(7), KOVOSCRIPTREF_NULL);
  EXPECT_EQ(engine->createRef(-4), KOVOSCRIPTREF_NULL);
  EXPECT_EQ(lua_gettop(L), 3);

  int numberRef = engine->createRef(1);
  // Negative indices count from the top, so -1 is the table at position 3.
  int tableRef = engine->createRef(-1);
  // luaL_ref pops what it stores, so the engine has to push a copy first. A height of 3 shows that
  // the caller's own values were not consumed.
  EXPECT_EQ(lua_gettop(L), 3);
  EXPECT_NE(numberRef, tableRef);
  lua_rawgeti(L, LUA_REGISTRYINDEX, numberRef);
  EXPECT_EQ(lua_tointeger(L, -1), 5);
  lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
  // Compares identity: the registry holds this very table, not a copy. Index 3 still means the
  // original, as absolute positions do not shift when values are pushed above them.
  EXPECT_TRUE(lua_rawequal(L, -1, 3));

  // A referenced value that is not a function is never called.
  EXPECT_FALSE(engine->callFunction(numberRef));
  EXPECT_TRUE(log.lines().empty());
}

// Every unprotected form hands its arguments over in order; record() keeps
// them as text.
TEST_F(KovoScriptEngineTest, UnprotectedCallsPassTheirArgumentsInOrder) {
  defineRecorder();
  // The points go to Lua as pointers with a type name, so they must outlive the calls below.
  eng::Point point{1, 2};
  eng::Point point2{3, 4};
  int ref = engine->createRef("record");
  struct Case {
    const char* name;
    // Wrapping each call in the same function type lets overloads with different parameters share
    // one table.
    std::function<bool()> call;
    const char* recorded;
  } cases[] = {
      {"name", [&] { return engine->callFunction("record"); }, ""},
      {"name, flag", [&] { return engine->callFunction("record", true); }, "boolean:true"},
      {"name, object, number", [&] { return engine->callFunction("record", &point, "Point", 0.5f); },
       "Point:1 number:0.5"},
      {"ref", [&] { return engine->callFunction(ref); }, ""},
      {"ref, number", [&] { return engine->callFunction(ref, 0.25f); }, "number:0.25"},
      {"ref, object", [&] { return engine->callFunction(ref, &point, "Point"); }, "Point:1"},
      {"ref, object, object", [&] { return engine->callFunction(ref, &point, "Point", &point2, "Point"); },
       "Point:1 Point:3"},
      {"ref, object, flag", [&] { return engine->callFunction(ref, &point, "Point", false); },
       "Point:1 boolean:false"},
      {"ref, null object, flag", [&] { return engine->callFunction(ref, nullptr, "Point", true); },
       "nil:nil boolean:true"},
  };
  for (const Case& c : cases) {
    // Clears the text of the previous case, so that a call that never reaches record() cannot pass
    // on old output.
    run("recorded = nil");
    EXPECT_TRUE(c.call()) << c.name;
    EXPECT_EQ(eval("recorded"), c.recorded) << c.name;
    EXPECT_EQ(lua_gettop(state()), 0) << c.name;
  }
  EXPECT_TRUE(log.lines().empty());
}

// The result follows Lua's truth rules: nil, false and no result at all count as false, and
// everything else, 0 included, as true. Only the first result matters, so "return false, true"
// gives false.
TEST_F(KovoScriptEngineTest, ResultOfACallByNameIsABoolean) {
  struct Case {
    const char* body;
    bool result;
  } cases[] = {
      {"", false}, {"return nil", false}, {"return false", false},
      {"return true", true}, {"return 0", true}, {"return false, true", false},
  };
  eng::Point trigger;
  for (const Case& c : cases) {
    run(std::string("function onTrigger(node, value) ") + c.body + " end");
    // Starts as the opposite of what is expected, so a call that never writes the result fails the
    // check.
    bool result = !c.result;
    EXPECT_TRUE(engine->callFunction("onTrigger", &trigger, "Point", 1.0f, &result)) << c.body;
    EXPECT_EQ(result, c.result) << c.body;
    EXPECT_EQ(lua_gettop(state()), 0) << c.body;
  }
}

TEST_F(KovoScriptEngineTest, UnprotectedCallsOfNonFunctionsCallNothingAndLogNothing) {
  run("notAFunction = 1");
  // A value belonging to the caller. The height of 1 at the end shows that failed calls neither
  // pop it nor leave anything above it.
  lua_pushinteger(state(), 9);
  bool result = true;
  EXPECT_FALSE(engine->callFunction("notAFunction"));
  EXPECT_FALSE(engine->callFunction("undefined", true));
  EXPECT_FALSE(engine->callFunction("undefined", nullptr, "Point", 1.0f, &result));
  // Nothing was called, so the output keeps its value. A function that raises an error is
  // different: there the result becomes false.
  EXPECT_TRUE(result);
  EXPECT_FALSE(engine->callFunction(12345, nullptr, "Point"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(lua_gettop(state()), 1);
}

TEST_F(KovoScriptEngineTest, NullReferenceShowsTheAssertBoxThenFails) {
  for (auto call : {std::function<bool()>([&] { return engine->callFunction(KOVOSCRIPTREF_NULL); }),
                    std::function<bool()>([&] { return engine->callFunction(KOVOSCRIPTREF_NULL, 1.0f); })}) {
    log.clear();
    EXPECT_FALSE(call());
    // ASSERT rather than EXPECT, because the next check reads element 0 and must not run on an
    // empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 matches only at the very start, so this is a prefix test. The number
    // after "line:" is left open, which lets the engine's source move without breaking the test.
    EXPECT_EQ(log.lines()[0].rfind("Assert error: Classes/scripting/KovoScriptEngine.cpp function:callFunction line:", 0),
              0u)
        << log.lines()[0];
  }
}

// Although these calls are named unprotected, a Lua error does not escape to the C++ caller: it is
// logged, the call returns false and the stack goes back to its earlier height.
TEST_F(KovoScriptEngineTest, ARuntimeErrorInAnUnprotectedCallIsLoggedAndFails) {
  // Level 0 stops Lua from putting the script position before the message, so the logged text is
  // exactly "kaboom".
  run("function explode(...) error('kaboom', 0) end\nfunction returnsTrue() return true end");
  lua_pushinteger(state(), 9);
  bool result = true;
  EXPECT_FALSE(engine->callFunction("explode", nullptr, "Point", 1.0f, &result));
  // The function was found and started, so result is overwritten, from true to false.
  EXPECT_FALSE(result);
  EXPECT_FALSE(engine->callFunction(engine->createRef("explode"), 2.0f));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[LUA ERROR] kaboom", "[LUA ERROR] kaboom"}));
  EXPECT_EQ(lua_gettop(state()), 1);
  // The state stays usable.
  EXPECT_TRUE(engine->callFunction("returnsTrue", nullptr, "Point", 1.0f, &result));
  EXPECT_TRUE(result);
}

TEST_F(KovoScriptEngineTest, ProtectedCallsPassTheirArguments) {
  defineRecorder();
  eng::RefPtr<eng::Node> node = eng::makeRef<eng::Node>();
  // Does not show in the expected text: record() reads x, which a Node does not offer to Lua,
  // hence "Node:nil" and not "Node:7".
  node->setPositionX(7);
  struct Case {
    const char* name;
    std::function<bool()> call;
    const char* recorded;
  } cases[] = {
      {"N", [&] { return engine->executeCallFuncN("record", node, "Node"); }, "Node:nil"},
      {"N with null", [&] { return engine->executeCallFuncN("record", nullptr, "Node"); }, "nil:nil"},
      {"String", [&] { return engine->executeCallFuncString("record", "hello"); }, "string:hello"},
      {"StringFloat", [&] { return engine->executeCallFuncStringFloat("record", "t", 1.5f); },
       "string:t number:1.5"},
      {"StringActor", [&] { return engine->executeCallFuncStringActor("record", "a", nullptr); },
       "string:a nil:nil"},
      {"Bool", [&] { return engine->executeCallFuncBool("record", false); }, "boolean:false"},
      {"Actor", [&] { return engine->executeCallFuncActor("record", nullptr); }, "nil:nil"},
      {"RetBool", [&] { return engine->executeCallFuncRetBool("record"); }, ""},
  };
  for (const Case& c : cases) {
    run("recorded = nil");
    EXPECT_TRUE(c.call()) << c.name;
    EXPECT_EQ(eval("recorded"), c.recorded) << c.name;
  }
  EXPECT_TRUE(log.lines().empty());
}

// Runs every protected form against four bad names. The logged line is the name directly followed
// by the reason, with no separator: "explode" and "kaboom" give "explodekaboom".
TEST_F(KovoScriptEngineTest, ProtectedCallsLogWhyTheyFailAndEmptyTheStack) {
  run("function explode(...) error('kaboom', 0) end\nnotAFunction = {}");
  const std::string emptyN = "(executeCallFuncN) Unable to execute scripted event handler: handler_name == NULL";
  const std::string emptyBool = "(executeCallFuncBool) Unable to execute scripted event handler: handler_name == NULL";
  struct Case {
    // Takes the name as a parameter, so one entry per form serves all the failures below.
    std::function<bool(const std::string&)> call;
    const std::string emptyNameLine;  // "" when the form does not check
  } cases[] = {
      {[&](const std::string& n) { return engine->executeCallFuncN(n, nullptr, "Node"); }, ""},
      {[&](const std::string& n) { return engine->executeCallFuncString(n, "x"); }, emptyN},
      {[&](const std::string& n) { return engine->executeCallFuncStringFloat(n, "x", 1); }, emptyN},
      {[&](const std::string& n) { return engine->executeCallFuncStringActor(n, "x", nullptr); }, emptyN},
      {[&](const std::string& n) { return engine->executeCallFuncBool(n, true); }, emptyBool},
      {[&](const std::string& n) { return engine->executeCallFuncActor(n, nullptr); }, emptyBool},
      {[&](const std::string& n) { return engine->executeCallFuncRetBool(n); }, emptyN},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    struct Failure {
      std::string name;
      std::string line;
    } failures[] = {
        {"explode", "explodekaboom"},
        {"notAFunction", "notAFunctionname does not represent a Lua function"},
        {"undefined", "undefinedname does not represent a Lua function"},
        {"", c.emptyNameLine.empty() ? "name does not represent a Lua function" : c.emptyNameLine},
    };
    for (const Failure& f : failures) {
      log.clear();
      lua_pushinteger(state(), 9);
      EXPECT_FALSE(c.call(f.name)) << i << " " << f.name;
      EXPECT_EQ(log.lines(), std::vector<std::string>{f.line}) << i << " " << f.name;
      // The value pushed above is removed along with everything else when a call fails, which
      // leaves 0. Forms that check for an empty name return before they touch the stack, so there
      // the value survives and the height is 1.
      int expectedTop = f.name.empty() && !c.emptyNameLine.empty() ? 1 : 0;
      EXPECT_EQ(lua_gettop(state()), expectedTop) << i << " " << f.name;
      // Removes the value that an early return leaves behind, so the next case starts from an
      // empty stack.
      lua_settop(state(), 0);
    }
  }
}

// Unlike callFunction, this form does not convert by Lua's truth rules; it stores only a real
// boolean. The first two cases start from the opposite value, so the write itself is visible.
TEST_F(KovoScriptEngineTest, RetBoolStoresTheBooleanReturned) {
  struct Case {
    const char* body;
    bool initial;
    bool result;
  } cases[] = {
      {"return true", false, true},
      {"return false", true, false},
      {"return 1", true, true},  // not a boolean: left as it was
      {"", false, false},
  };
  for (const Case& c : cases) {
    run(std::string("function ask() ") + c.body + " end");
    bool result = c.initial;
    EXPECT_TRUE(engine->executeCallFuncRetBool("ask", &result)) << c.body;
    EXPECT_EQ(result, c.result) << c.body;
    EXPECT_EQ(lua_gettop(state()), 0) << c.body;
  }
}

TEST_F(KovoScriptEngineTest, ReplacingTheHostClosesTheOldState) {
  run("marker = 1");
  engine->setLuaEngine(new eng::LuaHost());
  // marker is gone with the old state, while Point is a table again, so the new state has its
  // bindings. tostring is needed because joining nil to a string is an error in Lua.
  EXPECT_EQ(eval("tostring(marker) .. ' ' .. type(Point)"), "nil table");
}

}  // namespace
