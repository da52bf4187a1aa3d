/*
 * Owns a Lua host and lets the game load scripts, keep references to Lua values and call Lua
 * functions by global name or by reference. A call pushes the function, then its arguments in
 * order, then makes a protected call with their count. The callFunction family goes through the
 * host and puts the stack back to its earlier height. The executeCallFunc family calls lua_pcall
 * itself, logs errors under the handler's name and empties the whole stack when something fails.
 */
#include "scripting/KovoScriptEngine.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/script/LuaHost.h"
#include "scripting/KovoBindings.h"

namespace {

// Puts the stack back the way it was when the scope began.
class StackRestorer {
public:
  explicit StackRestorer(lua_State* state) : state_(state), top_(lua_gettop(state)) {}
  // This lets callers return at any point. With 3 values on the stack at entry, a failed lookup
  // that leaves a fourth is cut back to 3.
  ~StackRestorer() { lua_settop(state_, top_); }
  StackRestorer(const StackRestorer&) = delete;
  StackRestorer& operator=(const StackRestorer&) = delete;

private:
  lua_State* state_;
  int top_;
};

// The string-named handler family refuses an empty name; caller is the name
// its log line gives.
bool hasHandlerName(const char* caller, const std::string& name) {
  if (!name.empty()) return true;
  KOVO_LOG("(%s) Unable to execute scripted event handler: handler_name == NULL\n", caller);
  return false;
}

}  // namespace

KovoScriptEngine::KovoScriptEngine() : luaEngine_(new eng::LuaHost()) {
  luaopen_Kovo(state());
  // Registration may leave values behind; later calls start from an empty stack.
  lua_settop(state(), 0);
}

KovoScriptEngine::~KovoScriptEngine() { delete luaEngine_; }

eng::LuaHost* KovoScriptEngine::getLuaEngine() const { return luaEngine_; }

void KovoScriptEngine::setLuaEngine(eng::LuaHost* luaEngine) {
  KOVO_ASSERT(luaEngine != nullptr);
  // Without this check, passing the current host would delete it and keep a dangling pointer.
  if (luaEngine == luaEngine_) return;
  // The engine owns its host, so the old one goes here. Refs made by createRef belong to the old
  // host's registry and must not be used with the new one.
  delete luaEngine_;
  luaEngine_ = luaEngine;
}

lua_State* KovoScriptEngine::state() const { return luaEngine_->getLuaState(); }

bool KovoScriptEngine::loadAndExecuteScriptFile(const std::string& path) {
  eng::FileUtils& files = eng::FileUtils::getInstance();
  std::vector<uint8_t> bytes;
  std::string fullPath = files.fullPathForFilename(path);
  if (fullPath.empty() || !files.getFileData(fullPath, bytes)) {
    KOVO_LOG("ERROR: Unable to open script file '%s'!", path.c_str());
    return false;
  }
  // "@" makes Lua name the file in its messages ("common.lua:3: ...").
  std::string chunkName = "@" + path;
  // The length comes from the byte count, so the buffer needs no terminating zero.
  std::string_view code(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (luaEngine_->executeString(code, chunkName.c_str()) != 0) {
    KOVO_LOG("ERROR: Unable to execute script file '%s'", path.c_str());
    return false;
  }
  return true;
}

int KovoScriptEngine::createRef(const std::string& name) {
  lua_State* L = state();
  lua_getglobal(L, name.c_str());
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return KOVOSCRIPTREF_NULL;
  }
  // luaL_ref pops the function it stores, so this path leaves the stack as it was, just like the
  // pop above.
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

int KovoScriptEngine::createRef(int stackIndex) {
  if (stackIndex == KOVOSCRIPTFUNC_NULL) return KOVOSCRIPTREF_NULL;
  lua_State* L = state();
  // An index past the arguments counts as nil; one below the frame is no value either.
  bool belowFrame = stackIndex < 0 && stackIndex > LUA_REGISTRYINDEX && -stackIndex > lua_gettop(L);
  // With 2 values on the stack, -2 is valid and -3 lies below the frame. That case is tested first
  // because Lua does not accept such an index; pseudo-indices, from LUA_REGISTRYINDEX down, are
  // let through.
  if (belowFrame || lua_isnoneornil(L, stackIndex)) return KOVOSCRIPTREF_NULL;
  // luaL_ref takes the top value, so a copy is pushed and the caller's argument stays where it is.
  // The value need not be a function; that is checked when the ref is called.
  lua_pushvalue(L, stackIndex);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

void KovoScriptEngine::releaseRef(int ref) {
  if (ref == KOVOSCRIPTREF_NULL) return;
  // Lua may hand the freed number out again, so the ref must not be used after this.
  luaL_unref(state(), LUA_REGISTRYINDEX, ref);
}

// The value stays on the stack even when it is not a function, so callers need a StackRestorer in
// place first.
bool KovoScriptEngine::pushGlobalFunction(const std::string& name) {
  lua_getglobal(state(), name.c_str());
  return lua_isfunction(state(), -1);
}

bool KovoScriptEngine::pushReferencedFunction(int ref) {
  lua_rawgeti(state(), LUA_REGISTRYINDEX, ref);
  return lua_isfunction(state(), -1);
}

bool KovoScriptEngine::callFunctionOnStack(int nargs, int nresults) {
  return luaEngine_->protectedCall(nargs, nresults) == 0;
}

bool KovoScriptEngine::callFunction(const std::string& name) {
  StackRestorer restorer(state());
  return pushGlobalFunction(name) && callFunctionOnStack(0, 0);
}

bool KovoScriptEngine::callFunction(const std::string& name, bool flag) {
  StackRestorer restorer(state());
  if (!pushGlobalFunction(name)) return false;
  lua_pushboolean(state(), flag);
  return callFunctionOnStack(1, 0);
}

bool KovoScriptEngine::callFunction(const std::string& name, void* object, const char* typeName, float number,
                                    bool* result) {
  StackRestorer restorer(state());
  if (!pushGlobalFunction(name)) return false;
  luaEngine_->pushObject(object, typeName);
  lua_pushnumber(state(), number);
  if (!callFunctionOnStack(2, result ? 1 : 0)) {
    // Only a failed call writes false here; a name that is not a function returned earlier and
    // left result untouched.
    if (result) *result = false;
    return false;
  }
  // Lua counts everything except nil and false as true, so a returned 0 gives true. A function
  // that returns nothing gives false, because the missing result is filled with nil.
  if (result) *result = lua_toboolean(state(), -1);
  return true;
}

bool KovoScriptEngine::callFunction(int ref) {
  if (ref == KOVOSCRIPTREF_NULL) KOVO_ASSERT_BOX();
  StackRestorer restorer(state());
  return pushReferencedFunction(ref) && callFunctionOnStack(0, 0);
}

bool KovoScriptEngine::callFunction(int ref, float number) {
  if (ref == KOVOSCRIPTREF_NULL) KOVO_ASSERT_BOX();
  StackRestorer restorer(state());
  if (!pushReferencedFunction(ref)) return false;
  lua_pushnumber(state(), number);
  return callFunctionOnStack(1, 0);
}

bool KovoScriptEngine::callFunction(int ref, void* object, const char* typeName) {
  StackRestorer restorer(state());
  if (!pushReferencedFunction(ref)) return false;
  luaEngine_->pushObject(object, typeName);
  return callFunctionOnStack(1, 0);
}

bool KovoScriptEngine::callFunction(int ref, void* object, const char* typeName, void* object2,
                                    const char* typeName2) {
  StackRestorer restorer(state());
  if (!pushReferencedFunction(ref)) return false;
  luaEngine_->pushObject(object, typeName);
  luaEngine_->pushObject(object2, typeName2);
  return callFunctionOnStack(2, 0);
}

bool KovoScriptEngine::callFunction(int ref, void* object, const char* typeName, bool flag) {
  StackRestorer restorer(state());
  if (!pushReferencedFunction(ref)) return false;
  luaEngine_->pushObject(object, typeName);
  lua_pushboolean(state(), flag);
  return callFunctionOnStack(2, 0);
}

bool KovoScriptEngine::pushGlobalHandler(const std::string& name) {
  lua_State* L = state();
  lua_getglobal(L, name.c_str());
  if (lua_isfunction(L, -1)) return true;
  // The whole stack goes, not just the value pushed above, so nothing a caller keeps there
  // survives a failed lookup.
  lua_settop(L, 0);
  KOVO_LOG("%sname does not represent a Lua function\n", name.c_str());
  return false;
}

bool KovoScriptEngine::callHandlerOnStack(const std::string& name, int nargs, int nresults) {
  lua_State* L = state();
  // On success lua_pcall has removed the function and its arguments, leaving just the nresults
  // values.
  if (lua_pcall(L, nargs, nresults, 0) == 0) return true;
  const char* message = lua_tostring(L, -1);
  // The text is copied before the stack is emptied, since Lua may free a string that is no longer
  // on it. An error object such as a table has no text and gives null.
  std::string error = message ? message : "(error object is not a string)";
  lua_settop(L, 0);
  KOVO_LOG("%s%s\n", name.c_str(), error.c_str());
  return false;
}

bool KovoScriptEngine::executeCallFuncN(const std::string& name, eng::Ref* object, const char* typeName) {
  // An empty name is not refused beforehand here, unlike in the methods below; it goes straight to
  // the lookup.
  if (!pushGlobalHandler(name)) return false;
  luaEngine_->pushObject(object, typeName);
  return callHandlerOnStack(name, 1, 0);
}

bool KovoScriptEngine::executeCallFuncString(const std::string& name, const std::string& text) {
  if (!hasHandlerName("executeCallFuncN", name) || !pushGlobalHandler(name)) return false;
  // The explicit length keeps zero bytes inside the text.
  lua_pushlstring(state(), text.data(), text.size());
  return callHandlerOnStack(name, 1, 0);
}

bool KovoScriptEngine::executeCallFuncStringFloat(const std::string& name, const std::string& text, float number) {
  if (!hasHandlerName("executeCallFuncN", name) || !pushGlobalHandler(name)) return false;
  lua_pushlstring(state(), text.data(), text.size());
  lua_pushnumber(state(), number);
  return callHandlerOnStack(name, 2, 0);
}

bool KovoScriptEngine::executeCallFuncStringActor(const std::string& name, const std::string& text,
                                                  KovoActor* actor) {
  if (!hasHandlerName("executeCallFuncN", name) || !pushGlobalHandler(name)) return false;
  lua_pushlstring(state(), text.data(), text.size());
  luaEngine_->pushObject(actor, "KovoActor");
  return callHandlerOnStack(name, 2, 0);
}

bool KovoScriptEngine::executeCallFuncBool(const std::string& name, bool flag) {
  if (!hasHandlerName("executeCallFuncBool", name) || !pushGlobalHandler(name)) return false;
  lua_pushboolean(state(), flag);
  return callHandlerOnStack(name, 1, 0);
}

bool KovoScriptEngine::executeCallFuncActor(const std::string& name, KovoActor* actor) {
  if (!hasHandlerName("executeCallFuncBool", name) || !pushGlobalHandler(name)) return false;
  luaEngine_->pushObject(actor, "KovoActor");
  return callHandlerOnStack(name, 1, 0);
}

bool KovoScriptEngine::executeCallFuncRetBool(const std::string& name, bool* result) {
  if (!hasHandlerName("executeCallFuncN", name) || !pushGlobalHandler(name)) return false;
  if (!callHandlerOnStack(name, 0, 1)) return false;
  lua_State* L = state();
  // Drains the stack from the top down, and each boolean found overwrites the one before. The
  // result is therefore sure to be the handler's own only if no boolean lay below it.
  while (lua_gettop(L) > 0) {
    // Only a real boolean is stored. A handler that returns 0 or nothing leaves the caller's
    // preset value, and the method still returns true, whereas callFunction would turn 0 into true
    // and nothing into false.
    if (result && lua_isboolean(L, -1)) *result = lua_toboolean(L, -1);
    lua_pop(L, 1);
  }
  return true;
}
