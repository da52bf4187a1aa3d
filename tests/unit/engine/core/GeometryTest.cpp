/*
 * Checks transforms against results that can be worked out by hand, and the random generator for
 * repeatability and range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/core/Random.h"

using eng::AffineTransform;
using eng::Point;
using eng::Rect;

TEST(AffineTransform, ConcatAppliesLeftThenRightAndInverts) {
  AffineTransform scale = AffineTransform::scaling(2, 3);
  AffineTransform move = AffineTransform::translation(10, 20);
  AffineTransform rotate = AffineTransform::rotation(static_cast<float>(M_PI / 2));
  AffineTransform t = scale.concat(rotate).concat(move);
  Point p = t.apply(Point{1, 1});
  // Scaling takes (1, 1) to (2, 3), the quarter turn maps (x, y) to (-y, x) and gives (-3, 2), and
  // the move ends at (7, 22). Another order would give another point.
  EXPECT_NEAR(p.x, 10 - 3, 1e-5);
  EXPECT_NEAR(p.y, 20 + 2, 1e-5);
  Point back = t.inverted().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(AffineTransform, RectBoundsOfRotatedRect) {
  Rect r = AffineTransform::rotation(static_cast<float>(M_PI / 2)).apply(Rect{0, 0, 4, 2});
  // The corners land on (0, 0), (0, 4), (-2, 4) and (-2, 0), so the bounds start at (-2, 0) and
  // width and height swap.
  EXPECT_NEAR(r.origin.x, -2, 1e-5);
  EXPECT_NEAR(r.origin.y, 0, 1e-5);
  EXPECT_NEAR(r.size.width, 2, 1e-5);
  EXPECT_NEAR(r.size.height, 4, 1e-5);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
  eng::random::seed(42);
  int32_t first[16];
  for (auto& v : first) v = eng::random::next();
  eng::random::seed(42);
  for (int32_t v : first) {
    int32_t again = eng::random::next();
    EXPECT_EQ(again, v);
    EXPECT_GE(again, 0);
  }
  for (int i = 0; i < 10000; ++i) {
    float u = eng::random::uniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
}
