#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

// Lines and closed polygons in node space, kept until cleared and drawn
// one pixel wide in their colour (times the displayed opacity).
class DrawNode : public Node {
public:
  static DrawNode* create();

  void drawSegment(const Point& from, const Point& to, const Color4B& color);
  // An open polyline, or a polygon when `closed`.
  void drawPoly(const Point* points, size_t count, const Color4B& color, bool closed);
  void drawRect(const Rect& rect, const Color4B& color);
  void clear();

  size_t getShapeCount() const { return shapes_.size(); }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
  struct Shape {
    size_t first;
    size_t count;
    Color4B color;
    bool closed;
  };

  std::vector<Point> points_;
  std::vector<Shape> shapes_;
  std::vector<Point> worldPoints_;  // reused from frame to frame
};

}  // namespace eng
