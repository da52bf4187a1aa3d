/*
 * Plays child actions back to back by mapping one overall progress value onto the child whose time
 * span contains it. startWithTarget rewinds the cursor (current_, currentStarted_, currentStart_),
 * and update only moves it forward. One update can finish several children when a frame is long.
 * With durations 1 and 3, t = 0.5 gives now = 2: the first child finishes and the second gets (2 -
 * 1) / 3.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

float totalDuration(const std::vector<RefPtr<ActionInterval>>& actions) {
  float total = 0;
  for (const auto& action : actions) total += action->getDuration();
  return total;
}

}  // namespace

Sequence* Sequence::createWithList(const std::vector<ActionInterval*>& actions) {
  return autoreleased(new Sequence(retainAll(actions)));
}

// The base is initialized before actions_, so the durations are summed before the vector is moved
// from.
Sequence::Sequence(std::vector<RefPtr<ActionInterval>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  currentStart_ = 0;
}

void Sequence::update(float t) {
  const float now = t * getDuration();
  // A call-back may stop this sequence (target_ becomes null): go no further then.
  while (target_ && current_ < actions_.size()) {
    ActionInterval* action = actions_[current_].get();
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    const float duration = action->getDuration();
    const float end = currentStart_ + duration;
    // At t = 1 all remaining children finish, whatever rounding did to the sums. A zero-length
    // child that follows another ends at the time already reached, so it never gets to the
    // division.
    if (t < 1 && !hasReached(now, end)) {
      action->update(std::clamp((now - currentStart_) / duration, 0.0f, 1.0f));
      return;
    }
    action->update(1);
    action->stop();
    currentStarted_ = false;
    currentStart_ = end;
    ++current_;
  }
}

void Sequence::stop() {
  // Finished children were already stopped by update, and later ones never started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

}  // namespace eng
