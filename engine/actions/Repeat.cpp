/*
 * Maps overall progress onto rounds of the inner action, finishing, stopping and restarting it as
 * often as one update requires.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace eng {

Repeat* Repeat::create(ActionInterval* action, unsigned times) {
  KOVO_ASSERT(action != nullptr);
  return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(ActionInterval* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  const float now = t * getDuration();
  const float once = inner_->getDuration();
  // The inner action may stop this one, which clears target_ and must end the loop.
  while (target_ && completed_ < times_) {
    const bool last = completed_ + 1 == times_;
    const float start = static_cast<float>(completed_) * once;
    // With 3 rounds of 1 second, t = 0.5 is 1.5 seconds: round one is finished, round two gets
    // 0.5. The last round ends only at t = 1.
    if (last ? t < 1 : !hasReached(now, start + once)) {
      inner_->update(std::clamp((now - start) / once, 0.0f, 1.0f));
      return;
    }
    inner_->update(1);
    inner_->stop();
    if (++completed_ < times_ && target_) inner_->startWithTarget(target_);
  }
}

void Repeat::stop() {
  // After the last round the loop has already stopped the inner action.
  if (completed_ < times_) inner_->stop();
  ActionInterval::stop();
}

}  // namespace eng
