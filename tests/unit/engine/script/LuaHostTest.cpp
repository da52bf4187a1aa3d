/*
 * Runs script code through a LuaHost and checks what it returns, logs and leaves on the Lua stack.
 * run() goes through the host's own execution and error logging, while eval() uses a LuaTestRunner
 * on the same state, so globals set by one are visible to the other. The remaining tests cover
 * geometry and colour values made in scripts, and native objects pushed from C++.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/script/LuaHost.h"
#include "engine/script/LuaTestRunner.h"

namespace {

class LuaHostTest : public ::testing::Test {
protected:
  // Runs code; returns the single logged line, or "" when it ran silently.
  std::string run(const std::string& code, const char* chunkName = nullptr) {
    log.clear();
    int status = host.executeString(code, chunkName);
    std::vector<std::string> lines = log.lines();
    // Status and log must agree: a failure logs one line and a success logs none. Clearing the log
    // first keeps earlier chunks out of this check.
    EXPECT_EQ(status != 0, !lines.empty()) << code;
    EXPECT_LE(lines.size(), 1u) << code;
    return lines.empty() ? "" : lines[0];
  }

  std::string eval(const std::string& expression) { return lua.eval(expression); }

  // The capture is constructed before the host and destroyed after it, so it spans the host's
  // whole life. The runner comes last because its initializer needs the host's state.
  eng::LogCapture log;
  eng::LuaHost host;
  LuaTestRunner lua{host.getLuaState()};
};

TEST_F(LuaHostTest, RunsChunksInOneGlobalEnvironmentWithTheStandardLibraries) {
  EXPECT_EQ(run("answer = string.format('%d', math.floor(41.5) + 1)"), "");
  EXPECT_EQ(eval("answer .. table.concat({'!', '?'})"), "42!?");
  EXPECT_EQ(eval("type(os.time) .. type(io.write) .. type(coroutine.create)"), "functionfunctionfunction");
  // A chunk must leave the stack balanced, or repeated calls would slowly fill it.
  EXPECT_EQ(lua_gettop(host.getLuaState()), 0);
}

TEST_F(LuaHostTest, LogsCompileAndRuntimeErrorsNamingTheChunk) {
  struct Case {
    const char* code;
    const char* logged;
  } cases[] = {
      {"x = = 1", "[LUA ERROR] common.lua:1: unexpected symbol near '='"},
      {"\nerror('boom')", "[LUA ERROR] common.lua:2: boom"},
      {"local t = nil; t.field = 1", "[LUA ERROR] common.lua:1: attempt to index local 't' (a nil value)"},
      {"error({})", "[LUA ERROR] (error object is not a string)"},
      {"\033LuaQ", "[LUA ERROR] common.lua: precompiled chunks are not run"},
  };
  // Without a chunk name the source text itself identifies the chunk. In the table below, the
  // leading '@' makes Lua print the name as a file name, without the '@' or the [string ...] form.
  EXPECT_EQ(run("error('unnamed')"), "[LUA ERROR] [string \"error('unnamed')\"]:1: unnamed");
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.code, "@common.lua"), c.logged) << c.code;
    EXPECT_EQ(lua_gettop(host.getLuaState()), 0) << c.code;
  }
}

// Covers the different ways to construct a value: calling the class, new and new_local. Expected
// results follow from the arguments, such as length 5 for (3, 4) and a max y of 2 + 20 = 22.
TEST_F(LuaHostTest, ValueTypesAreCopiedAndCollected) {
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"Point(1, 2).y", "2"},
      {"Point:new_local(3, 4):length()", "5"},
      {"(Point(1, 2) + Point(3, 4)).x", "4"},
      {"Point(1, 2) == Point(1, 2)", "true"},
      {"Point(0, 0):distance(Point(0, 3))", "3"},
      {"Size(4, 5).height", "5"},
      {"Rect(1, 2, 10, 20).size.width", "10"},
      {"Rect(1, 2, 10, 20):getMaxY()", "22"},
      {"Rect(0, 0, 10, 10):containsPoint(Point(5, 5))", "true"},
      {"Rect(0, 0, 10, 10):intersectsRect(Rect(20, 0, 1, 1))", "false"},
      {"Color4B(255, 128, 0, 64).g", "128"},
      // Channels are 8-bit: the script number is truncated toward zero.
      {"Color4B(1.9, 0, 0, 0).r", "1"},
      {"tolua.type(Rect())", "Rect"},
      {"Size:new(5, 6).height", "6"},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.value) << c.expression;

  // A field of a copied-out value is written through to that copy.
  EXPECT_EQ(eval("(function() local r = Rect(); r.origin.x = 7; return r:getMinX() end)()"), "7");
  // However they are made, script values are collected (the sanitizer
  // build reports a leak otherwise).
  EXPECT_EQ(run("for i = 1, 100 do local p, q, r, c = Point(i, i), Point:new(i, i), Rect:new(), Color4B:new() end\n"
                "collectgarbage()"),
            "");
}

TEST_F(LuaHostTest, PushObjectPushesNilForNullAndForUnknownTypes) {
  lua_State* L = host.getLuaState();
  int value = 0;
  host.pushObject(nullptr, "Point");
  host.pushObject(&value, "NoSuchType");
  host.pushObject(&value, nullptr);
  // Each push adds exactly one slot even when it fails, so callers can rely on the stack height.
  // The null object is not an error and logs nothing, which is why three pushes give only two
  // lines.
  ASSERT_EQ(lua_gettop(L), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(lua_isnil(L, i)) << i;
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "[LUA ERROR] cannot push an object of unknown script type 'NoSuchType'",
                             "[LUA ERROR] cannot push an object of unknown script type '(null)'",
                         }));
}

TEST_F(LuaHostTest, PushedObjectIsATypedValueOfItsClass) {
  lua_State* L = host.getLuaState();
  // A local variable, so Lua must never delete it. It also dies before the host closes the state,
  // while the global still refers to it.
  eng::Point point{3, 4};
  host.pushObject(&point, "Point");
  lua_setglobal(L, "pushed");
  EXPECT_EQ(eval("tolua.type(pushed) .. ' ' .. pushed.x"), "Point 3");
  // The script sees the native object itself, not a copy.
  EXPECT_EQ(run("pushed.y = 9"), "");
  EXPECT_EQ(point.y, 9);
}

}  // namespace
