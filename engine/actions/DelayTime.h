#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Does nothing for its duration; a pause inside a sequence.
class DelayTime : public ActionInterval {
public:
  static DelayTime* create(float duration);

protected:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace eng
