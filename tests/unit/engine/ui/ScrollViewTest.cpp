/*
 * Exercises a vertically scrolling view through direct offsets, drags, and the motion that
 * continues after a drag or an animated request. Touch handlers move the content at once, whereas
 * gliding and animation advance only when a test calls update() with a time step, so no real time
 * passes. The offset is zero or negative along the scrolling axis and is kept within the range set
 * by the view and content heights.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace {

// A 100 x 50 view at (10, 20) onto content 100 x 300 high, scrolled vertically.
class ScrollViewTest : public testing::Test {
protected:
  ScrollViewTest() {
    view->setPosition(10, 20);
    // Sets the size of the scrolled container; the visible area stays the 100 x 50 given to
    // create().
    view->setContentSize({100, 300});
    view->setDirection(eng::ScrollDirection::Vertical);
    root->addChild(view);
  }
  ~ScrollViewTest() override { eng::AutoreleasePool::getInstance().drain(); }

  // Performs a whole press, move and release without calling update(), so afterwards the offset
  // shows the drag alone and none of the glide. It returns void because ASSERT_TRUE leaves a
  // function by a plain return.
  void drag(eng::Point from, eng::Point to) {
    touch->start(1, from, from);
    ASSERT_TRUE(view->onTouchBegan(touch));
    touch->moveTo(to, to);
    view->onTouchMoved(touch);
    view->onTouchEnded(touch);
  }

  eng::RefPtr<eng::Node> root = eng::Node::create();
  eng::RefPtr<eng::ScrollView> view = eng::ScrollView::create({100, 50});
  eng::RefPtr<eng::Touch> touch = eng::makeRef<eng::Touch>();
};

TEST_F(ScrollViewTest, OffsetsStayBetweenTheFarEndAndTheOrigin) {
  EXPECT_EQ(view->getContainer()->getContentSize(), eng::Size(100, 300));
  // The lowest offset is the view's height less the content's: 50 - 300 = -250.
  EXPECT_EQ(view->getMinContainerOffset(), eng::Point(0, -250));
  view->setContentOffset({0, -100});
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, -100));
  view->setContentOffset({5, 10});
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
  view->setContentOffset({0, -400});
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, -250));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongItsDirectionOnly) {
  view->setContentOffset({0, -250});
  // The finger moves by (30, 60): only 60 is applied, giving -250 + 60 = -190. It ends above the
  // view's top at 70, so a claimed touch is followed outside.
  drag({50, 40}, {80, 100});
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, -190));
  EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed) {
  touch->start(1, {50, 75}, {50, 75});  // just above the view
  EXPECT_FALSE(view->onTouchBegan(touch));
  root->setVisible(false);
  touch->start(1, {50, 40}, {50, 40});
  EXPECT_FALSE(view->onTouchBegan(touch));
}

TEST_F(ScrollViewTest, ALetGoDragGlidesThenComesToRest) {
  view->setContentOffset({0, -250});
  drag({50, 40}, {50, 50});
  const float released = view->getContentOffset().y;
  view->update(1.0f / 60);
  EXPECT_GT(view->getContentOffset().y, released);
  EXPECT_GT(view->getScrollDistance(), 1);
  // Ten seconds of frames, enough for the glide to fade until further updates leave the offset
  // unchanged.
  for (int frame = 0; frame < 600; ++frame) view->update(1.0f / 60);
  EXPECT_LT(view->getScrollDistance(), 1);
  const float rest = view->getContentOffset().y;
  view->update(1.0f / 60);
  EXPECT_EQ(view->getContentOffset().y, rest);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDurationAndCanBeStopped) {
  view->setContentOffset({0, -100}, true);
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, 0));
  view->update(eng::ScrollView::kAnimatedScrollSeconds / 2);
  EXPECT_LT(view->getContentOffset().y, 0);
  EXPECT_GT(view->getContentOffset().y, -100);
  // One and a half durations have now passed, and the offset must land on the target without
  // overshooting.
  view->update(eng::ScrollView::kAnimatedScrollSeconds);
  EXPECT_EQ(view->getContentOffset(), eng::Point(0, -100));

  view->setContentOffsetInDuration({0, -200}, 1);
  view->update(0.1f);
  view->stopAnimatedScroll();
  const eng::Point stopped = view->getContentOffset();
  view->update(1);
  EXPECT_EQ(view->getContentOffset(), stopped);
  EXPECT_EQ(view->getScrollDistance(), 0);
}

}  // namespace
