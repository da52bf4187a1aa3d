#pragma once

// Script entry points for creating and deleting the game manager: a second
// instance would stop the program and deleting the one the game runs would
// leave it running on freed memory, so a script asking for either gets a
// script error instead. Named after the script functions, as tolua++ names them in its
// "invalid 'self'" message.

struct lua_State;
class GameManager;

namespace vantu::script {

// A new game manager that the script owns and never collects (the process
// keeps one until it ends); a script error when one exists.
GameManager* newGameManager(lua_State* state);
// Deletes a game manager nothing else holds (no parent, no other reference).
void deleteGameManager(GameManager* self, lua_State* state);

}  // namespace vantu::script
