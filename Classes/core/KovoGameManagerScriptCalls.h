#pragma once

// Script creators of the game manager: the game already runs one and a
// second would stop the program, so a script asking for one gets a script
// error instead.

struct lua_State;
class KovoGameManager;

namespace kovo::script {

// A new game manager that the script owns; a script error when one exists.
KovoGameManager* newKovoGameManager(lua_State* state);

}  // namespace kovo::script
