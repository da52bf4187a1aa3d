/*
 * Tracks a touch's points; a move saves the current location as previous before overwriting it, or
 * getDelta would be zero.
 */
#include "engine/input/Touch.h"

namespace eng {

void Touch::start(int id, Point location, Point locationInView) {
  id_ = id;
  location_ = previousLocation_ = startLocation_ = location;
  locationInView_ = locationInView;
}

void Touch::moveTo(Point location, Point locationInView) {
  previousLocation_ = location_;
  location_ = location;
  locationInView_ = locationInView;
}

}  // namespace eng
