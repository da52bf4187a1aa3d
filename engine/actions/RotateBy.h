#pragma once

#include "engine/actions/RotateTo.h"

namespace eng {

// Rotates the target by an angle in degrees, clockwise positive.
class RotateBy : public RotateTo {
public:
  static RotateBy* create(float duration, float degrees);

protected:
  RotateBy(float duration, float degrees) : RotateTo(duration, degrees) {}
  float turnFrom(float start) const override { return degrees(); }
};

}  // namespace eng
