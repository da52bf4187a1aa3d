/*
 * Turns the elapsed part of a keyframe segment into the part of the value change to show, by way
 * of power functions.
 */
#include "engine/layout/TimelineCurve.h"

#include <cmath>

namespace eng {

float TimelineCurve::apply(float fraction) const {
  switch (kind) {
    case Kind::Linear:
      return fraction;
    case Kind::Instant:
      return 0.0f;
    case Kind::EaseIn:
      // With rate 2, a fraction of 0.5 gives 0.25: a slow start.
      return std::pow(fraction, rate);
    case Kind::EaseOut:
      // With rate 2, a fraction of 0.25 already gives 0.5.
      return std::pow(fraction, 1.0f / rate);
    case Kind::EaseInOut: {
      const float doubled = fraction * 2.0f;
      // Two mirrored halves meet at 0.5. With rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
      if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate);
      return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
    }
  }
  return fraction;
}

std::optional<TimelineCurve::Kind> TimelineCurve::kindFromName(std::string_view name) {
  if (name == "linear") return Kind::Linear;
  if (name == "instant") return Kind::Instant;
  if (name == "easeIn") return Kind::EaseIn;
  if (name == "easeOut") return Kind::EaseOut;
  if (name == "easeInOut") return Kind::EaseInOut;
  return std::nullopt;
}

}  // namespace eng
