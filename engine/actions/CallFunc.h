#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Signal.h"

namespace eng {

// Calls a function once, at once. A member function's object may die
// before the call; the call is then skipped.
class CallFunc : public ActionInterval {
public:
  template <typename T>
  static CallFunc* create(T* object, void (T::*method)()) {
    CallFunc* action = autoreleased(new CallFunc());
    action->call_.connect(object, method);
    return action;
  }
  static CallFunc* create(std::function<void()> function);

  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  CallFunc() : ActionInterval(0) {}

private:
  Signal<> call_;
  std::function<void()> function_;
  bool called_ = false;
};

}  // namespace eng
