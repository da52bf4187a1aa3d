/*
 * Looks up and plays the tracks of one timeline by asking them in turn.
 */
#include "engine/layout/Timeline.h"

namespace eng {

bool Timeline::animates(const Node* node, AnimatedProperty property) const {
  for (const TimelineTrack& track : tracks_)
    if (track.getNode() == node && track.getProperty() == property) return true;
  return false;
}

// Tracks run in the order they were added, so the later of two on one property wins.
void Timeline::applyAt(float time) const {
  for (const TimelineTrack& track : tracks_) track.applyAt(time);
}

}  // namespace eng
