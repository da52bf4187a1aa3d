#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Makes the target invisible.
class Hide : public ActionInterval {
public:
  static Hide* create();

  void update(float t) override;

protected:
  Hide() : ActionInterval(0) {}
};

}  // namespace eng
