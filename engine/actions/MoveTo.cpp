/*
 * Reads the start position when the action starts and interpolates from there.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Point& position) {
  return autoreleased(new MoveTo(duration, position));
}

MoveTo::MoveTo(float duration, const Point& position) : ActionInterval(duration), position_(position) {}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // Virtual call: MoveBy adds the start here.
  end_ = destinationFrom(start_);
}

// Uses end_ itself at t = 1, since the interpolated sum could miss it by rounding.
void MoveTo::update(float t) { target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t); }

}  // namespace eng
