/*
 * Checks the arguments a script passes and then forwards to the matching engine call. Each entry
 * point runs its check first, and a failed check leaves through a Lua error, so the engine call is
 * not reached. Reported argument numbers start at 2 because argument 1 is the object or class the
 * script made the call on.
 */
#include "engine/script/NodeScriptCalls.h"

#include <cstdlib>

#include <lua.hpp>

#include "engine/actions/EaseInOut.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Node.h"

namespace eng::script {

namespace {

// The shape of tolua++'s own argument errors, so scripts see one style.
[[noreturn]] void raiseArgumentError(lua_State* state, const char* function, int argument, const char* problem) {
  // luaL_error may leave by a long jump, which skips destructors, so the functions that call this
  // hold no objects needing one.
  luaL_error(state, "error in function '%s'.\n     argument #%d %s.\n", function, argument, problem);
  std::abort();  // not reached: luaL_error does not return
}

void checkChild(Node* self, lua_State* state, Node* child) {
  if (!child) raiseArgumentError(state, "addChild", 2, "is 'nil'; 'Node' expected");
  // A node among its own descendants would make the tree a cycle.
  for (Node* node = self; node; node = node->getParent()) {
    // The walk starts at self, so adding a node to itself is caught too. If A is the parent of B,
    // adding A to B is refused when the walk reaches A.
    if (node == child) raiseArgumentError(state, "addChild", 2, "is the node itself or one of its parents");
  }
  if (child->getParent()) raiseArgumentError(state, "addChild", 2, "already has a parent");
}

void checkInnerAction(lua_State* state, ActionInterval* action) {
  if (!action) raiseArgumentError(state, "create", 2, "is 'nil'; 'ActionInterval' expected");
}

}  // namespace

void addChild(Node* self, lua_State* state, Node* child) {
  checkChild(self, state, child);
  self->addChild(child);
}

void addChild(Node* self, lua_State* state, Node* child, int zOrder) {
  checkChild(self, state, child);
  self->addChild(child, zOrder);
}

void addChild(Node* self, lua_State* state, Node* child, int zOrder, int tag) {
  checkChild(self, state, child);
  self->addChild(child, zOrder, tag);
}

Action* runAction(Node* self, lua_State* state, Action* action) {
  if (!action) raiseArgumentError(state, "runAction", 2, "is 'nil'; 'Action' expected");
  // A target already set is taken as the sign of a running action, so one action object cannot be
  // started a second time while it has one.
  if (action->getTarget()) raiseArgumentError(state, "runAction", 2, "is already running");
  return self->runAction(action);
}

EaseInOut* createEaseInOut(lua_State* state, ActionInterval* action, float rate) {
  checkInnerAction(state, action);
  return EaseInOut::create(action, rate);
}

Repeat* createRepeat(lua_State* state, ActionInterval* action, unsigned times) {
  checkInnerAction(state, action);
  return Repeat::create(action, times);
}

RepeatForever* createRepeatForever(lua_State* state, ActionInterval* action) {
  checkInnerAction(state, action);
  return RepeatForever::create(action);
}

}  // namespace eng::script
