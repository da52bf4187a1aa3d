#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

// One finger (or the mouse, id 0) from the moment it lands until it lifts.
// Locations are world points with y up; the view location is the screen
// point it came from (origin top left, y down). The dispatcher owns touches
// and reuses them once nobody else retains them.
class Touch : public Ref {
public:
  Touch() = default;

  int getId() const { return id_; }
  Point getLocation() const { return location_; }
  Point getPreviousLocation() const { return previousLocation_; }
  Point getStartLocation() const { return startLocation_; }
  Point getDelta() const { return location_ - previousLocation_; }
  Point getLocationInView() const { return locationInView_; }

  // A touch landing at `location`: previous and start locations are the same point.
  void start(int id, Point location, Point locationInView);
  void moveTo(Point location, Point locationInView);

private:
  int id_ = 0;
  Point location_;
  Point previousLocation_;
  Point startLocation_;
  Point locationInView_;
};

}  // namespace eng
