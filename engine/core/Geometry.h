/*
 * Plain float value types for 2D positions, extents, rectangles and affine transforms, all passed
 * and returned by value. A Rect is an origin plus a size, and its minimum and maximum edges are
 * computed from them, so the tests and unions expect sizes that are not negative. AffineTransform
 * maps points, sizes and rectangles, and concat chains transforms in the order they apply.
 * Equality is exact, so results that differ by rounding compare unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
  float x = 0;
  float y = 0;

  constexpr Point() = default;
  constexpr Point(float px, float py) : x(px), y(py) {}

  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator-() const { return {-x, -y}; }
  constexpr Point operator*(float s) const { return {x * s, y * s}; }
  constexpr Point operator/(float s) const { return {x / s, y / s}; }
  Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
  Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
  Point& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Point&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Enough for comparing distances, without the square root.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(Point o) const { return (*this - o).length(); }
  constexpr float dot(Point o) const { return x * o.x + y * o.y; }
  // Positive when o lies counterclockwise from this vector with y pointing up: (1, 0) cross (0, 1)
  // is 1. Zero means the two are parallel or one is zero.
  constexpr float cross(Point o) const { return x * o.y - y * o.x; }
  Point normalized() const {
    float l = length();
    // A zero vector has no direction and stays zero, which avoids dividing by 0.
    return l > 0 ? Point{x / l, y / l} : Point{};
  }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

  constexpr bool containsPoint(Point p) const {
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Touching edges do not count as an intersection.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The smallest rectangle covering both: (0, 0, 2, 2) and (3, 1, 2, 2) give (0, 0, 5, 3). An
  // empty rectangle still counts by its origin, so a default Rect stretches the result to (0, 0).
  Rect unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineTransform rotation(float radians) {
    float s = std::sin(radians), co = std::cos(radians);
    // Turns counterclockwise with y pointing up: a quarter turn takes (1, 0) to (0, 1).
    return {co, s, -s, co, 0, 0};
  }

  constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, since a size has no position. Mirroring can make the result
  // negative: scaling(-1, 1) turns 10 x 5 into -10 x 5.
  constexpr Size applyToSize(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
  // The axis-aligned bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const {
    // All four corners are needed, because after a rotation any of them can be the outermost. A 2
    // x 1 rectangle at the origin, turned by a quarter, has corners from (-1, 0) to (0, 2) and
    // gives (-1, 0, 1, 2).
    Point p0 = apply(r.origin);
    Point p1 = apply(Point{r.getMaxX(), r.getMinY()});
    Point p2 = apply(Point{r.getMinX(), r.getMaxY()});
    Point p3 = apply(Point{r.getMaxX(), r.getMaxY()});
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
  }

  // This transform followed by `then`.
  constexpr AffineTransform concat(const AffineTransform& then) const {
    // The order matters: scaling(2, 2).concat(translation(10, 0)) takes x = 1 to 12, while the
    // reverse order takes it to 22.
    return {a * then.a + b * then.c,        a * then.b + b * then.d,
            c * then.a + d * then.c,        c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
  }
  AffineTransform inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as scaling(0, 1), has no inverse. The caller gets
    // the identity, so applying the result does not bring points back.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    // The translation is undone in the inverted axes: with a = 2, d = 4, tx = 6, ty = 8, the
    // result has a = 0.5, d = 0.25, tx = -3, ty = -2, which takes (8, 12) back to (1, 1).
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
  constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace eng
