#pragma once

#include "engine/core/Geometry.h"

namespace collision {

// Whether the segments a0->a1 and b0->b1 cross: their lines meet with both
// parameters within 0..1. Parallel (and degenerate) segments never cross.
inline bool segmentsCross(const eng::Point& a0, const eng::Point& a1, const eng::Point& b0, const eng::Point& b1) {
  const eng::Point a = a1 - a0;
  const eng::Point b = b1 - b0;
  const float denominator = a.cross(b);
  if (denominator == 0) return false;
  const eng::Point start = b0 - a0;
  const float t = start.cross(b) / denominator;
  const float u = start.cross(a) / denominator;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace collision
