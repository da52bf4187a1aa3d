/*
 * Switches the target's visibility from progress alone and puts the original state back on stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float duration, unsigned times) { return autoreleased(new Blink(duration, times)); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
  if (times_ == 0) return;
  const float slice = 1.0f / static_cast<float>(times_);
  // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into its slice, so hidden; t = 0.8 is 0.3 in, so
  // visible.
  target_->setVisible(std::fmod(t, slice) > slice * 0.5f);
}

void Blink::stop() {
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

}  // namespace eng
