#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/layout/AnimatedProperty.h"
#include "engine/layout/TimelineCurve.h"
#include "engine/scene/Node.h"

namespace eng {

// A value at a time; the curve shapes the way to the next keyframe.
struct Keyframe {
  float time = 0;
  TimelineValue value;
  TimelineCurve curve;
};

// The keyframes of one property of one node within a timeline, in time order.
class TimelineTrack {
public:
  TimelineTrack(Node* node, AnimatedProperty property, std::vector<Keyframe> keyframes);

  Node* getNode() const { return node_.get(); }
  AnimatedProperty getProperty() const { return property_; }
  const std::vector<Keyframe>& getKeyframes() const { return keyframes_; }

  // Before the first keyframe its value holds, after the last the last one's.
  TimelineValue valueAt(float time) const;
  void applyAt(float time) const;

private:
  RefPtr<Node> node_;
  AnimatedProperty property_;
  std::vector<Keyframe> keyframes_;
};

}  // namespace eng
