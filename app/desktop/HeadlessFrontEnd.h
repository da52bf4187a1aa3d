#pragma once

#include "app/desktop/FrontEnd.h"

namespace kovo {

// No window: fixed steps, run as fast as the CPU allows, until asked to stop.
class HeadlessFrontEnd final : public FrontEnd {
public:
  static constexpr float kStep = 1.0f / 60.0f;

  float beginFrame() override { return kStep; }
  void endFrame() override {}
  bool shouldQuit() const override { return false; }
};

}  // namespace kovo
