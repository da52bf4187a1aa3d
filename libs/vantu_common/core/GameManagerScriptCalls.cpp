#include "vantu_common/core/GameManagerScriptCalls.h"

#include <cstdlib>

#include <lua.hpp>

#include "vantu_common/core/GameManager.h"

namespace vantu::script {

GameManager* newGameManager(lua_State* state) {
  if (GameManager::getInstance()) {
    luaL_error(state, "error in function 'new'.\n     a GameManager already exists.\n");
    std::abort();  // not reached: luaL_error does not return
  }
  return new GameManager();
}

}  // namespace vantu::script
