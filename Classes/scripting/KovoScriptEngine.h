#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "scripting/ScriptConstants.h"

namespace eng {
class LuaHost;
}
class KovoActor;
struct lua_State;

// One Lua state and the only way the game calls into scripts: runs script
// files, keeps registry references to script functions and calls functions
// by global name or by reference.
//
// References are ints valid only in the state that made them;
// KOVOSCRIPTREF_NULL (-1) is "no reference". The callFunction forms restore
// the Lua stack; the executeCallFunc* family empties it when it fails
// (executeCallFuncRetBool also when it succeeds). A script error never
// escapes: it is logged and the call returns false.
class KovoScriptEngine : public eng::Ref {
public:
  // A fresh state with the engine's types and the game's script API.
  KovoScriptEngine();
  ~KovoScriptEngine() override;

  virtual eng::LuaHost* getLuaEngine() const;
  // Takes ownership; the previous host (and its state) is deleted. Not null.
  virtual void setLuaEngine(eng::LuaHost* luaEngine);

  // Runs the file as one chunk in the global environment.
  bool loadAndExecuteScriptFile(const std::string& path);

  // A reference to the global function name, or -1 when it is not one.
  int createRef(const std::string& name);
  // Inside a bound function: a reference to its argument at stackIndex
  // (any non-nil value), or -1 for KOVOSCRIPTFUNC_NULL and nil.
  int createRef(int stackIndex);
  void releaseRef(int ref);

  // Each returns false without calling anything when the name or reference
  // is not a function, and false when the call raises an error.
  bool callFunction(const std::string& name);
  bool callFunction(const std::string& name, bool flag);
  // result, when given, receives the function's result as a boolean.
  bool callFunction(const std::string& name, void* object, const char* typeName, float number,
                    bool* result = nullptr);
  bool callFunction(int ref);
  bool callFunction(int ref, float number);
  bool callFunction(int ref, void* object, const char* typeName);
  bool callFunction(int ref, void* object, const char* typeName, void* object2, const char* typeName2);
  bool callFunction(int ref, void* object, const char* typeName, bool flag);

  // Protected calls by global name that log why they fail.
  bool executeCallFuncN(const std::string& name, eng::Ref* object, const char* typeName);
  bool executeCallFuncString(const std::string& name, const std::string& text);
  bool executeCallFuncStringFloat(const std::string& name, const std::string& text, float number);
  bool executeCallFuncStringActor(const std::string& name, const std::string& text, KovoActor* actor);
  bool executeCallFuncBool(const std::string& name, bool flag);
  bool executeCallFuncActor(const std::string& name, KovoActor* actor);
  // result, when given, receives the last boolean the function returned
  // (the lowest on the stack).
  bool executeCallFuncRetBool(const std::string& name, bool* result = nullptr);

private:
  lua_State* state() const;
  bool pushGlobalFunction(const std::string& name);
  bool pushReferencedFunction(int ref);
  bool callFunctionOnStack(int nargs, int nresults);

  bool pushGlobalHandler(const std::string& name);
  bool callHandlerOnStack(const std::string& name, int nargs, int nresults);

  eng::LuaHost* luaEngine_ = nullptr;
};
