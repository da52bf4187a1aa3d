#pragma once

#include "engine/core/Geometry.h"
#include "vantu_common/debug/DebugObject.h"

// An outlined rectangle, in the coordinates of the node it is added to.
class DebugRect : public DebugObject {
public:
  // A new autoreleased rectangle, or null.
  static DebugRect* create(const eng::Rect& rect, float seconds);

  bool initWithRect(const eng::Rect& rect, float seconds);

  virtual const eng::Rect& getRect() const { return rect_; }
  virtual void setRect(const eng::Rect& rect) { rect_ = rect; }

  void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
  eng::Rect rect_;
};
