#pragma once

#include "engine/actions/MoveTo.h"

namespace eng {

// Moves the target by an offset from wherever it is when the action starts.
class MoveBy : public MoveTo {
public:
  static MoveBy* create(float duration, const Point& offset);

protected:
  MoveBy(float duration, const Point& offset) : MoveTo(duration, offset) {}
  Point destinationFrom(const Point& start) const override { return start + MoveTo::destinationFrom(start); }
};

}  // namespace eng
