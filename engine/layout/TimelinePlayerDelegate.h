#pragma once

#include <string>

namespace eng {

// Told by a timeline player whenever one of its timelines reaches its end.
// The player does not own its delegate: whoever sets it clears it before
// going away.
class TimelinePlayerDelegate {
public:
  virtual void completedAnimationSequenceNamed(const std::string& name) = 0;

protected:
  ~TimelinePlayerDelegate() = default;
};

}  // namespace eng
