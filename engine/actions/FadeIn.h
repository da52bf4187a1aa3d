#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the target to fully opaque.
class FadeIn : public FadeTo {
public:
  static FadeIn* create(float duration);

protected:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace eng
