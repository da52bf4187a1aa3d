#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an action a number of times in a row, restarting it from the
// target's state each time.
class Repeat : public ActionInterval {
public:
  static Repeat* create(ActionInterval* action, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

protected:
  Repeat(ActionInterval* action, unsigned times);

private:
  RefPtr<ActionInterval> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

}  // namespace eng
