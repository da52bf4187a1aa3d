/*
 * Calls the connected method or the stored function on the first update after each start.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
  CallFunc* action = autoreleased(new CallFunc());
  action->function_ = std::move(function);
  return action;
}

void CallFunc::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  called_ = false;
}

void CallFunc::update(float t) {
  if (called_) return;
  // Set before the calls, so an update they trigger does not call again.
  called_ = true;
  call_.emit();
  if (function_) function_();
}

}  // namespace eng
