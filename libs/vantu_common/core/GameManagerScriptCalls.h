#pragma once

// Script entry points for creating the game manager: a second instance
// would stop the program, so a script asking for one gets a script error
// instead. Named after the script functions, as tolua++ names them in its
// "invalid 'self'" message.

struct lua_State;
class GameManager;

namespace vantu::script {

// A new game manager that the script owns and never collects (the process
// keeps one until it ends); a script error when one exists.
GameManager* newGameManager(lua_State* state);

}  // namespace vantu::script
