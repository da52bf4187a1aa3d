#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Makes the target visible.
class Show : public ActionInterval {
public:
  static Show* create();

  void update(float t) override;

protected:
  Show() : ActionInterval(0) {}
};

}  // namespace eng
