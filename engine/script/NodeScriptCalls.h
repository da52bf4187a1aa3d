#pragma once

// Script entry points for engine calls that assert on what they are given.
// A script's mistake must not stop the program: these check the arguments
// and raise a script error ("error in function 'addChild'. ...") instead.
// They are named after the script functions because tolua++ names the
// native function in its "invalid 'self'" message.

struct lua_State;

namespace eng {
class Action;
class ActionInterval;
class EaseInOut;
class Node;
class Repeat;
class RepeatForever;
}  // namespace eng

namespace eng::script {

void addChild(Node* self, lua_State* state, Node* child);
void addChild(Node* self, lua_State* state, Node* child, int zOrder);
void addChild(Node* self, lua_State* state, Node* child, int zOrder, int tag);
Action* runAction(Node* self, lua_State* state, Action* action);

EaseInOut* createEaseInOut(lua_State* state, ActionInterval* action, float rate);
Repeat* createRepeat(lua_State* state, ActionInterval* action, unsigned times);
RepeatForever* createRepeatForever(lua_State* state, ActionInterval* action);

}  // namespace eng::script
