#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
  KOVO_ASSERT(action != nullptr);
  return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Carry the time past the end into the next round, so rounds do not drift;
  // at most one restart per frame.
  const float overshoot = std::max(inner_->getElapsed() - inner_->getDuration(), 0.0f);
  inner_->stop();
  inner_->startWithTarget(target_);
  if (overshoot > 0) inner_->step(std::min(overshoot, inner_->getDuration()));
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

}  // namespace eng
