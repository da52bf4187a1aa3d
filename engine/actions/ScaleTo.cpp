/*
 * Interpolates both scale factors independently, from the values the target has at the start.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  // Sets the end factors directly, free of rounding. Before that, going from 1 to 2 in x and 1 to
  // 3 in y gives 1.5 and 2 at t = 0.5.
  if (t >= 1)
    target_->setScale(endX_, endY_);
  else
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace eng
