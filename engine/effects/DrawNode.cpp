/*
 * Collects shapes in node space and replays them on every draw until cleared. Segments and
 * rectangles both go through drawPoly, which stores all points in one shared array and a record
 * per shape.
 */
#include "engine/effects/DrawNode.h"

#include "engine/render/Renderer.h"

namespace eng {

DrawNode* DrawNode::create() {
  auto* node = new DrawNode();
  node->init();
  node->autorelease();
  return node;
}

void DrawNode::drawSegment(const Point& from, const Point& to, const Color4B& color) {
  const Point ends[] = {from, to};
  drawPoly(ends, 2, color, false);
}

void DrawNode::drawPoly(const Point* points, size_t count, const Color4B& color, bool closed) {
  if (!points || count < 2) return;
  // The start is an index taken before the points are appended, so it stays valid when the array
  // reallocates. A segment followed by a rectangle gives starts 0 and 2 with counts 2 and 4.
  shapes_.push_back(Shape{points_.size(), count, color, closed});
  points_.insert(points_.end(), points, points + count);
}

void DrawNode::drawRect(const Rect& rect, const Color4B& color) {
  const Point corners[] = {{rect.getMinX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMinY()},
                           {rect.getMaxX(), rect.getMaxY()},
                           {rect.getMinX(), rect.getMaxY()}};
  drawPoly(corners, 4, color, true);
}

void DrawNode::clear() {
  points_.clear();
  shapes_.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer) return;
  worldPoints_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = nodeToWorld.apply(points_[i]);
  for (const Shape& shape : shapes_) {
    Color4B color = shape.color;
    // Only the alpha of the result is used; the shape's own alpha is folded into the opacity, so
    // 51 at opacity 0.5 passes 0.2 * 0.5 = 0.1.
    color.a = displayedColor(color.rgb(), displayedOpacity * (color.a / 255.0f)).a;
    renderer->drawLines(worldPoints_.data() + shape.first, static_cast<int>(shape.count), color, shape.closed);
  }
}

}  // namespace eng
