/*
 * Interpolates opacity from the value read at the start to the requested one.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  const float value = start_ + (static_cast<float>(opacity_) - start_) * t;
  // Rounds instead of truncating: halfway from 255 to 0 is 127.5, set as 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace eng
