/*
 * Keeps one property's keyframes sorted and works out its value for a given time, which applyAt
 * writes to the node.
 */
#include "engine/layout/TimelineTrack.h"

#include <algorithm>

namespace eng {

TimelineTrack::TimelineTrack(Node* node, AnimatedProperty property, std::vector<Keyframe> keyframes)
    : node_(node), property_(property), keyframes_(std::move(keyframes)) {
  // A stable sort keeps keyframes of equal time in their given order, so the last of them wins
  // from that time on.
  std::stable_sort(keyframes_.begin(), keyframes_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Needs at least one keyframe; applyAt checks this before calling.
TimelineValue TimelineTrack::valueAt(float time) const {
  // The first keyframe after `time`; the segment starts one before it.
  auto next = std::upper_bound(keyframes_.begin(), keyframes_.end(), time,
                               [](float t, const Keyframe& keyframe) { return t < keyframe.time; });
  if (next == keyframes_.begin()) return next->value;
  const Keyframe& from = *(next - 1);
  if (next == keyframes_.end() || animated_property::isDiscrete(property_)) return from.value;
  // The span is above zero, because next lies after time and from does not. For keyframes at 1 and
  // 3 seconds, time 1.5 gives 0.5 / 2 = 0.25 before the curve.
  const float span = next->time - from.time;
  const float fraction = from.curve.apply((time - from.time) / span);
  return animated_property::interpolate(from.value, next->value, fraction);
}

void TimelineTrack::applyAt(float time) const {
  if (keyframes_.empty()) return;
  animated_property::apply(*node_, property_, valueAt(time));
}

}  // namespace eng
