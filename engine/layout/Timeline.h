#pragma once

#include <string>
#include <vector>

#include "engine/layout/TimelineTrack.h"

namespace eng {

// A named animation of a document: tracks over a duration in seconds, and
// the timeline that follows it (empty: none).
class Timeline {
public:
  Timeline(std::string name, float duration, std::string next)
      : name_(std::move(name)), duration_(duration), next_(std::move(next)) {}

  const std::string& getName() const { return name_; }
  float getDuration() const { return duration_; }
  const std::string& getNext() const { return next_; }
  const std::vector<TimelineTrack>& getTracks() const { return tracks_; }

  void addTrack(TimelineTrack track) { tracks_.push_back(std::move(track)); }
  bool animates(const Node* node, AnimatedProperty property) const;
  void applyAt(float time) const;

private:
  std::string name_;
  float duration_;
  std::string next_;
  std::vector<TimelineTrack> tracks_;
};

}  // namespace eng
