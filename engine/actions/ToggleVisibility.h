#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Flips the target's visibility.
class ToggleVisibility : public ActionInterval {
public:
  static ToggleVisibility* create();

  void update(float t) override;

protected:
  ToggleVisibility() : ActionInterval(0) {}
};

}  // namespace eng
