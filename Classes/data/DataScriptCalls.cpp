/*
 * Lets scripts call descriptor and tuning table methods with plain integers where the C++ side
 * takes enumerations. Each such integer goes through a check function that either returns it as
 * the enumeration or raises a script error, so the descriptor methods receive only values within
 * range. Argument numbers in the errors count as the script does: self is 1 and the Lua state is
 * not counted.
 */
#include "data/DataScriptCalls.h"

#include <cstdlib>

#include <lua.hpp>

#include "data/CharacterSetups.h"
#include "data/KovoActionDesc.h"
#include "data/KovoActorDesc.h"

namespace kovo::script {

namespace {

// The shape of tolua++'s own argument errors, so scripts see one style.
[[noreturn]] void raiseRangeError(lua_State* state, const char* function, int argument, int value, int end) {
  // The end is exclusive, so the message prints end - 1: element 4 gives "argument #2 is 4; a
  // number from 0 to 3 expected". The error may leave by longjmp, which skips C++ destructors, so
  // the check functions hold only plain values.
  luaL_error(state, "error in function '%s'.\n     argument #%d is %d; a number from 0 to %d expected.\n", function,
             argument, value, end - 1);
  // luaL_error is declared as returning int, so this call is what keeps the noreturn promise for
  // the compiler.
  std::abort();  // not reached: luaL_error does not return
}

tKovoActionType checkActionType(lua_State* state, const char* function, int argument, int value) {
  if (value < kKAT_MIN || value >= kKAT_MAX) raiseRangeError(state, function, argument, value, kKAT_MAX);
  return static_cast<tKovoActionType>(value);
}

tRPGElementType checkElement(lua_State* state, const char* function, int argument, int value) {
  // kRPG_MAX doubles as "no element" elsewhere; here it is refused like any other value out of
  // range.
  if (value < kRPG_Health || value >= kRPG_MAX) raiseRangeError(state, function, argument, value, kRPG_MAX);
  return static_cast<tRPGElementType>(value);
}

tCharacterType checkCharacterType(lua_State* state, const char* function, int argument, int value) {
  // Only 0 (player) and 1 (enemy) pass.
  if (value < kCharacter_Player || value >= kCharacter_MAX) {
    raiseRangeError(state, function, argument, value, kCharacter_MAX);
  }
  return static_cast<tCharacterType>(value);
}

}  // namespace

KovoActionDesc* getNextInCombo(KovoActionDesc* self, lua_State* state, int actionType) {
  return self->getNextInCombo(checkActionType(state, "getNextInCombo", 2, actionType));
}

KovoActionDesc* getStartAction(KovoActorDesc* self, lua_State* state, int actionType) {
  return self->getStartAction(checkActionType(state, "getStartAction", 2, actionType));
}

int getMinRPGPoints(KovoActorDesc* self, lua_State* state, int element) {
  return self->getMinRPGPoints(checkElement(state, "getMinRPGPoints", 2, element));
}

int getMaxRPGPoints(KovoActorDesc* self, lua_State* state, int element) {
  return self->getMaxRPGPoints(checkElement(state, "getMaxRPGPoints", 2, element));
}

int getNumRPGPoints(KovoActorDesc* self, lua_State* state, int element) {
  return self->getNumRPGPoints(checkElement(state, "getNumRPGPoints", 2, element));
}

bool increaseRPGPoints(KovoActorDesc* self, lua_State* state, int element) {
  return self->increaseRPGPoints(checkElement(state, "increaseRPGPoints", 2, element));
}

float getRPGPointsProgress(KovoActorDesc* self, lua_State* state, int characterType, int element) {
  // C++ does not fix the order in which the two checks run, so when both arguments are wrong
  // either one may be reported.
  return self->getRPGPointsProgress(checkCharacterType(state, "getRPGPointsProgress", 2, characterType),
                                    checkElement(state, "getRPGPointsProgress", 3, element));
}

float getHealth(KovoActorDesc* self, lua_State* state, int characterType) {
  return self->getHealth(checkCharacterType(state, "getHealth", 2, characterType));
}

float getSpeed(KovoActorDesc* self, lua_State* state, int characterType) {
  return self->getSpeed(checkCharacterType(state, "getSpeed", 2, characterType));
}

float getPower(KovoActorDesc* self, lua_State* state, int characterType, int actionType) {
  // The character type is argument 2 and the action type argument 3; the numbers must follow the
  // script's order for the error to point at the right one.
  return self->getPower(checkCharacterType(state, "getPower", 2, characterType),
                        checkActionType(state, "getPower", 3, actionType));
}

bool getValue(CharacterSetups* self, const std::string& rowKey, const std::string& columnName, int& value) {
  // Passing an int pointer selects the overload that truncates, so a script reads 2.9 as 2. On
  // false the value is left as it was, so the result has to be tested first.
  return self->getValue(rowKey, columnName, &value);
}

}  // namespace kovo::script
