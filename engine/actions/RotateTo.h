#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Rotates the target to an angle in degrees the short way round.
class RotateTo : public ActionInterval {
public:
  static RotateTo* create(float duration, float degrees);

  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  RotateTo(float duration, float degrees) : ActionInterval(duration), degrees_(degrees) {}
  // The turn to make from the start angle.
  virtual float turnFrom(float start) const;
  float degrees() const { return degrees_; }

private:
  float degrees_;
  float start_ = 0;
  float turn_ = 0;
};

}  // namespace eng
