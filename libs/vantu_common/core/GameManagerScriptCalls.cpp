/*
 * Stands between scripts and the game manager's lifetime: each entry point checks its condition
 * first and leaves through a Lua error when it fails, so the construction or release that follows
 * runs only when allowed.
 */
#include "vantu_common/core/GameManagerScriptCalls.h"

#include <cstdlib>

#include <lua.hpp>

#include "vantu_common/core/GameManager.h"

namespace vantu::script {

namespace {

[[noreturn]] void raiseError(lua_State* state, const char* function, const char* problem) {
  luaL_error(state, "error in function '%s'.\n     %s.\n", function, problem);
  std::abort();  // not reached: luaL_error does not return
}

}  // namespace

GameManager* newGameManager(lua_State* state) {
  if (GameManager::getInstance()) raiseError(state, "new", "a GameManager already exists");
  return new GameManager();
}

void deleteGameManager(GameManager* self, lua_State* state) {
  // A count of 1 is the caller's own reference, which release then drops.
  if (self->getParent() || self->getReferenceCount() > 1) raiseError(state, "delete", "the GameManager is in use");
  self->release();
}

}  // namespace vantu::script
