#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "vantu_common/debug/DebugObject.h"

// Keeps short-lived debug drawings (outlined rectangles of attacks and
// collision boxes) on screen for their lifetime, then removes them.
class DebugDraw : public eng::Node {
public:
  // A new autoreleased node, initialised, or null.
  static DebugDraw* create();

  // Schedules tick every frame.
  bool init() override;

  // Outlines `rect` (this node's coordinates) for `seconds`.
  void drawRect(const eng::Rect& rect, float seconds);
  // Null is ignored.
  void addDebugObject(DebugObject* object);
  // Ages every object; the ones that are done leave (with clean-up).
  void tick(float dt);

  const std::vector<eng::RefPtr<DebugObject>>& getDebugObjects() const { return debugObjects_; }

  // The closed outline through the rectangle's corners, one pixel wide.
  static void outlineRect(eng::Renderer* renderer, const eng::Rect& rect, const eng::AffineTransform& nodeToWorld,
                          const eng::Color4B& color);

private:
  std::vector<eng::RefPtr<DebugObject>> debugObjects_;
};
