/*
 * Fixes the turn when the action starts, then applies it in proportion to progress.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

float RotateTo::turnFrom(float start) const {
  // From 350 to 10 the difference of -340 becomes +20, so the target ends at 370, the same
  // direction as 10.
  return std::remainder(degrees_ - start, 360.0f);  // in [-180, 180]
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  turn_ = turnFrom(start_);
}

void RotateTo::update(float t) { target_->setRotation(start_ + turn_ * t); }

}  // namespace eng
