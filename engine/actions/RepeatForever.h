#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an action over and over until stopped; never done.
class RepeatForever : public Action {
public:
  static RepeatForever* create(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;

protected:
  explicit RepeatForever(ActionInterval* action) : inner_(action) {}

private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace eng
