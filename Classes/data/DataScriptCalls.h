#pragma once

// Script entry points for descriptor calls that assert on the numbers they
// are given (an action type, a stat element, a character side): a script's
// mistake raises a script error ("error in function 'getStartAction'. ...")
// instead of stopping the program. Named after the script functions, as
// tolua++ names them in its "invalid 'self'" message.

#include <string>

struct lua_State;
class CharacterSetups;
class KovoActionDesc;
class KovoActorDesc;

namespace kovo::script {

KovoActionDesc* getNextInCombo(KovoActionDesc* self, lua_State* state, int actionType);

KovoActionDesc* getStartAction(KovoActorDesc* self, lua_State* state, int actionType);
int getMinRPGPoints(KovoActorDesc* self, lua_State* state, int element);
int getMaxRPGPoints(KovoActorDesc* self, lua_State* state, int element);
int getNumRPGPoints(KovoActorDesc* self, lua_State* state, int element);
bool increaseRPGPoints(KovoActorDesc* self, lua_State* state, int element);
float getRPGPointsProgress(KovoActorDesc* self, lua_State* state, int characterType, int element);
float getHealth(KovoActorDesc* self, lua_State* state, int characterType);
float getSpeed(KovoActorDesc* self, lua_State* state, int characterType);
float getPower(KovoActorDesc* self, lua_State* state, int characterType, int actionType);

// The integer form: `value` comes in as the default and goes back as the
// cell (both truncated toward zero) or the default.
bool getValue(CharacterSetups* self, const std::string& rowKey, const std::string& columnName, int& value);

}  // namespace kovo::script
