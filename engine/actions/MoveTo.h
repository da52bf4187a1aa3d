#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace eng {

// Moves the target in a straight line to a position; ends exactly on it.
class MoveTo : public ActionInterval {
public:
  static MoveTo* create(float duration, const Point& position);

  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  MoveTo(float duration, const Point& position);
  virtual Point destinationFrom(const Point& start) const { return position_; }

private:
  Point position_;
  Point start_;
  Point end_;
};

}  // namespace eng
