#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

// Changes the target's opacity to a value; ends exactly on it.
class FadeTo : public ActionInterval {
public:
  static FadeTo* create(float duration, uint8_t opacity);

  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), opacity_(opacity) {}

private:
  uint8_t opacity_;
  uint8_t start_ = 255;
};

}  // namespace eng
