/*
 * Drives all children from one clock, each at its own pace, and finishes each as soon as its own
 * duration is over. With durations 1 and 4, t = 0.5 gives now = 2: the first child finishes and
 * the second gets 0.5.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

float longestDuration(const std::vector<RefPtr<ActionInterval>>& actions) {
  float longest = 0;
  for (const auto& action : actions) longest = std::max(longest, action->getDuration());
  return longest;
}

}  // namespace

Spawn* Spawn::createWithList(const std::vector<ActionInterval*>& actions) {
  return autoreleased(new Spawn(retainAll(actions)));
}

Spawn::Spawn(std::vector<RefPtr<ActionInterval>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), finished_(actions_.size()) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (size_t i = 0; i < actions_.size(); ++i) {
    finished_[i] = false;
    actions_[i]->startWithTarget(target);
  }
}

void Spawn::update(float t) {
  const float now = t * getDuration();
  // target_ is tested on each turn because a child's update may stop this action.
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    ActionInterval* action = actions_[i].get();
    const float duration = action->getDuration();
    if (t < 1 && !hasReached(now, duration)) {
      action->update(now / duration);
      continue;
    }
    // Marked before the final update: if that update stops the whole group, stop() skips this
    // child and it is stopped once, just below.
    finished_[i] = true;
    action->update(1);
    action->stop();
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

}  // namespace eng
