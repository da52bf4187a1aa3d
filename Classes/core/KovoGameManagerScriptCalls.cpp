#include "core/KovoGameManagerScriptCalls.h"

#include <lua.hpp>

#include "core/KovoGameManager.h"

namespace kovo::script {

KovoGameManager* newKovoGameManager(lua_State* state) {
  if (GameManager::getInstance()) {
    luaL_error(state, "error in function 'new'.\n     a GameManager already exists.\n");
    return nullptr;  // not reached: luaL_error does not return
  }
  return new KovoGameManager();
}

}  // namespace kovo::script
