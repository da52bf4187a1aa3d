#pragma once

#include <gtest/gtest.h>

#include <string>

#include <lua.hpp>

// Runs Lua code in a state for a test and reads results back as text.
class LuaTestRunner {
public:
  explicit LuaTestRunner(lua_State* state) : state_(state) {}

  // The error code raises, without the position Lua puts in front of it
  // ("[string \"...\"]:1: "); "" when it runs. The stack is left empty.
  std::string errorOf(const std::string& code) {
    int status = luaL_loadstring(state_, code.c_str());
    if (status == 0) status = lua_pcall(state_, 0, 0, 0);
    std::string error = status != 0 ? lua_tostring(state_, -1) : "";
    lua_settop(state_, 0);
    const std::string position = "\"]:1: ";
    size_t end = error.find(position);
    return end == std::string::npos ? error : error.substr(end + position.size());
  }

  void run(const std::string& code) { EXPECT_EQ(errorOf(code), "") << code; }

  // tostring() of a Lua expression.
  std::string eval(const std::string& expression) {
    std::string error = errorOf("evaluated = tostring(" + expression + ")");
    if (!error.empty()) return "error: " + error;
    lua_getglobal(state_, "evaluated");
    std::string value = lua_tostring(state_, -1);
    lua_pop(state_, 1);
    return value;
  }

private:
  lua_State* state_;
};
