#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// An action with a fixed duration; a duration of 0 takes effect on its
// first step. Subclasses implement update(t).
class ActionInterval : public Action {
public:
  float getDuration() const { return duration_; }
  float getElapsed() const { return elapsed_; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

protected:
  // Summed frame steps miss a duration by rounding; this close (relative) counts as there.
  static constexpr float kCompletionTolerance = 1e-5f;

  explicit ActionInterval(float duration);
  // The actions of a composite, retained, without null entries.
  static std::vector<RefPtr<ActionInterval>> retainAll(const std::vector<ActionInterval*>& actions);
  // Whether time `now` has reached `end`, within the tolerance of this action's duration.
  bool hasReached(float now, float end) const { return now >= end - duration_ * kCompletionTolerance; }

private:
  float progress() const;

  float duration_;
  float elapsed_ = 0;
};

}  // namespace eng
