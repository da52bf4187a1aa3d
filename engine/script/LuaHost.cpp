#include "engine/script/LuaHost.h"

#include <string>

#include <lua.hpp>
#include <tolua++.h>

#include "engine/core/Log.h"
#include "engine/script/EngineBindings.h"

namespace eng {

namespace {

// tolua++ gives value types a new() that Lua never frees and no delete (a
// delete would free collected values twice), so every value a script makes
// is collected instead.
void collectScriptMadeValues(lua_State* state) {
  for (const char* valueType : {"Point", "Size", "Rect", "Color4B"}) {
    lua_getglobal(state, valueType);
    lua_pushstring(state, "new");
    lua_getfield(state, -2, "new_local");
    lua_rawset(state, -3);
    lua_pop(state, 1);
  }
}

}  // namespace

LuaHost::LuaHost() : state_(luaL_newstate(), lua_close) {
  luaL_openlibs(getLuaState());
  luaopen_KovoEngine(getLuaState());
  collectScriptMadeValues(getLuaState());
  lua_settop(getLuaState(), 0);
}

LuaHost::~LuaHost() = default;

int LuaHost::executeString(std::string_view code, const char* chunkName) {
  std::string codeAsName;
  if (!chunkName) {
    codeAsName = code;
    chunkName = codeAsName.c_str();
  }
  // Lua 5.1 does not verify precompiled chunks: a broken one can crash it.
  if (code.starts_with(LUA_SIGNATURE)) {
    KOVO_LOG("[LUA ERROR] %s: precompiled chunks are not run", chunkName[0] == '@' ? chunkName + 1 : chunkName);
    return LUA_ERRSYNTAX;
  }
  int status = luaL_loadbuffer(getLuaState(), code.data(), code.size(), chunkName);
  if (status != 0) {
    logErrorOnTop();
    return status;
  }
  return protectedCall(0, 0);
}

int LuaHost::protectedCall(int nargs, int nresults) {
  int status = lua_pcall(getLuaState(), nargs, nresults, 0);
  if (status != 0) logErrorOnTop();
  return status;
}

void LuaHost::pushObject(void* object, const char* typeName) {
  if (!object) {
    lua_pushnil(getLuaState());
  } else if (!isRegisteredType(typeName)) {
    // tolua++ would crash on a type it does not know.
    KOVO_LOG("[LUA ERROR] cannot push an object of unknown script type '%s'", typeName ? typeName : "(null)");
    lua_pushnil(getLuaState());
  } else {
    tolua_pushusertype(getLuaState(), object, typeName);
  }
}

LuaRef LuaHost::makeRef(int index) {
  if (lua_isnoneornil(getLuaState(), index)) return {};
  lua_pushvalue(getLuaState(), index);
  return LuaRef(state_, luaL_ref(getLuaState(), LUA_REGISTRYINDEX));
}

bool LuaHost::isRegisteredType(const char* typeName) const {
  if (!typeName) return false;
  luaL_getmetatable(getLuaState(), typeName);
  bool registered = lua_istable(getLuaState(), -1);
  lua_pop(getLuaState(), 1);
  return registered;
}

void LuaHost::logErrorOnTop() {
  const char* message = lua_tostring(getLuaState(), -1);
  KOVO_LOG("[LUA ERROR] %s", message ? message : "(error object is not a string)");
  lua_pop(getLuaState(), 1);
}

}  // namespace eng
