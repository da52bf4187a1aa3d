/*
 * Checks how long debug rectangles live and how they are drawn. Rectangles are added with a
 * duration, ticks use that time up, and the drawing is rendered offscreen to read single pixels.
 */
#include "vantu_common/debug/DebugDraw.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/OffscreenTarget.h"
#include "vantu_common/debug/DebugRect.h"

namespace {

class DebugDrawTest : public testing::Test {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  eng::RefPtr<DebugDraw> debugDraw = DebugDraw::create();
};

// At 0.5 a tick, the 0.6 rectangle goes in the second tick and the other is still there after
// three. The fourth tick brings the total to exactly 2, which already counts as run out.
TEST_F(DebugDrawTest, ARectangleGoesInTheFrameItsTimeRunsOut) {
  debugDraw->drawRect({10, 10, 20, 20}, 2);
  debugDraw->drawRect({0, 0, 5, 5}, 0.6f);
  for (int frame = 0; frame < 3; ++frame) debugDraw->tick(0.5f);
  EXPECT_EQ(debugDraw->getDebugObjects().size(), 1u);
  EXPECT_EQ(debugDraw->getChildrenCount(), 1u);
  debugDraw->tick(0.5f);
  EXPECT_TRUE(debugDraw->getDebugObjects().empty());
  EXPECT_EQ(debugDraw->getChildrenCount(), 0u);
}

TEST_F(DebugDrawTest, NothingIsAddedForNoObject) {
  debugDraw->addDebugObject(nullptr);
  EXPECT_EQ(debugDraw->getChildrenCount(), 0u);
}

TEST_F(DebugDrawTest, ARectangleIsOutlinedNotFilled) {
  auto target = eng::OffscreenTarget::create(64, 64);
  ASSERT_TRUE(target);
  debugDraw->drawRect({10, 10, 20, 20}, 1);
  eng::Renderer* renderer = target->getRenderer();
  renderer->beginFrame();
  // Visited directly between beginFrame and endFrame, so no scene or director is needed.
  debugDraw->visit(renderer, eng::AffineTransform::identity(), 1);
  renderer->endFrame();
  // World y is up: the rectangle's left edge at x 10, its middle at (20, 20).
  EXPECT_EQ(target->pixelAt(10, 64 - 20).r, 255);
  EXPECT_EQ(target->pixelAt(20, 64 - 20).r, 0);
}

}  // namespace
