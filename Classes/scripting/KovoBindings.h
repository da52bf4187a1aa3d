#pragma once

// Included by the generated game bindings: the engine's script types and the
// registration entry point of the game's script API.

#include "engine/script/EngineBindings.h"

// Registers the game's script API at global scope; every KovoScriptEngine
// runs it on its fresh state.
extern "C" int luaopen_Kovo(lua_State* state);
