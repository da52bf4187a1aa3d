#pragma once

#include <optional>
#include <string_view>

namespace eng {

// How a keyframe's value moves towards the next keyframe's.
struct TimelineCurve {
  enum class Kind { Linear, Instant, EaseIn, EaseOut, EaseInOut };

  Kind kind = Kind::Linear;
  float rate = 2.0f;

  // Maps the fraction of the segment that has passed (0..1) to the fraction
  // of the value change to apply. Instant holds the start value until the
  // segment ends.
  float apply(float fraction) const;

  // "linear", "instant", "easeIn", "easeOut", "easeInOut"; nothing for others.
  static std::optional<Kind> kindFromName(std::string_view name);
};

}  // namespace eng
