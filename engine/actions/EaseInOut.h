#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an action slow at both ends: progress t becomes (2t)^rate / 2 in the
// first half, mirrored in the second.
class EaseInOut : public ActionInterval {
public:
  static EaseInOut* create(ActionInterval* action, float rate);
  static float ease(float t, float rate);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

protected:
  EaseInOut(ActionInterval* action, float rate);

private:
  RefPtr<ActionInterval> inner_;
  float rate_;
};

}  // namespace eng
