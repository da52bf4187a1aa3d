/*
 * Turns summed frame time into progress from 0 to 1 and passes it to the subclass through
 * update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace eng {

ActionInterval::ActionInterval(float duration) : duration_(std::max(duration, 0.0f)) {}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  update(progress());
}

std::vector<RefPtr<ActionInterval>> ActionInterval::retainAll(const std::vector<ActionInterval*>& actions) {
  std::vector<RefPtr<ActionInterval>> kept;
  for (ActionInterval* action : actions)
    if (action) kept.emplace_back(action);
  return kept;
}

bool ActionInterval::isDone() const { return progress() >= 1; }

// A zero duration returns 1 before the division. Near the end progress snaps to exactly 1: with 1
// second, 0.999995 elapsed counts as done.
float ActionInterval::progress() const {
  if (duration_ <= 0) return 1;
  const float t = elapsed_ / duration_;
  return t >= 1 - kCompletionTolerance ? 1 : std::max(t, 0.0f);
}

}  // namespace eng
