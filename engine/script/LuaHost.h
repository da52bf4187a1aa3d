#pragma once

#include <memory>
#include <string_view>

#include "engine/script/LuaRef.h"

struct lua_State;

namespace eng {

// Owns one Lua 5.1 state with the standard libraries and the engine's script
// types (Node, Sprite, Point, Rect, Color4B, ...). The state closes when the
// host is deleted; nothing made in it may be used afterwards.
class LuaHost {
public:
  LuaHost();
  ~LuaHost();
  LuaHost(const LuaHost&) = delete;
  LuaHost& operator=(const LuaHost&) = delete;

  lua_State* getLuaState() const { return state_.get(); }

  // Compiles and runs code as one chunk in protected mode; errors are logged
  // here, naming the chunk: "@file.lua" gives "file.lua:3: ...", no name
  // gives the start of the code. Precompiled chunks are refused. Returns 0
  // on success, else the Lua status.
  int executeString(std::string_view code, const char* chunkName = nullptr);

  // lua_pcall of the function below nargs arguments; an error is logged and
  // popped. Returns the Lua status, 0 on success.
  int protectedCall(int nargs, int nresults);

  // Pushes object as a typed value of the script class typeName (nil when
  // null). object must point to an instance of exactly that class. An
  // unknown class name is logged and pushes nil.
  void pushObject(void* object, const char* typeName);
  bool isRegisteredType(const char* typeName) const;

  // A reference to the value at index; empty for nil or no value.
  LuaRef makeRef(int index);

private:
  void logErrorOnTop();

  // Shared only with the LuaRefs made here, which watch it to go.
  std::shared_ptr<lua_State> state_;
};

}  // namespace eng
