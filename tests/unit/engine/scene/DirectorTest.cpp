/*
 * Drives the director frame by frame and checks what a frame does: swap in a waiting scene, tick
 * the scheduler, draw, and drain the autorelease pool. A recording scene notes its updates, draws
 * and exits, and the tests compare those with the number of drawFrame calls. The director is a
 * single shared object, so the fixture calls end() before and after each test to drop the state
 * another test left. The last test checks that end() really brings back the defaults.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

constexpr float kStep = 1 / 60.0f;

class RecordingScene : public Scene {
public:
  // The scene is autoreleased, so it lives past the next drawn frame only if something retains it,
  // such as the director or a RefPtr.
  static RecordingScene* create() {
    auto* scene = new RecordingScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  void update(float dt) override { updates.push_back(dt); }
  void draw(Renderer*, const AffineTransform&, float) override { ++draws; }
  void onExit() override {
    Scene::onExit();
    ++exits;
  }
  std::vector<float> updates;
  int draws = 0;
  int exits = 0;
};

class DirectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The order matters: end() clears earlier state, and the window size must be set before the
    // scene is created, because the scene takes its content size from it.
    director->end();
    director->setWinSize({480, 320});
    scene = RecordingScene::create();
    scene->scheduleUpdate();
    director->runWithScene(scene);
  }
  void TearDown() override { director->end(); }

  Director* director = Director::getInstance();
  RecordingScene* scene = nullptr;
};

// Of four frames, two are paused: updates stand at 1 and then 2, draws at 3 after the third frame,
// and the frame total counts paused frames too.
TEST_F(DirectorTest, PausedFramesDrawButDoNotTick) {
  director->drawFrame(kStep);
  director->pause();
  EXPECT_TRUE(director->isPaused());
  director->drawFrame(kStep);
  director->drawFrame(kStep);
  EXPECT_EQ(scene->updates.size(), 1u);
  EXPECT_EQ(scene->draws, 3);
  director->resume();
  director->drawFrame(kStep);
  EXPECT_EQ(scene->updates.size(), 2u);
  EXPECT_EQ(director->getTotalFrames(), 4u);
}

TEST_F(DirectorTest, PauseSlowsTheFrameIntervalUntilResumed) {
  director->setAnimationInterval(1 / 30.0);
  director->pause();
  // The second pause must change nothing. If it saved the interval again, it would store the slow
  // one and resume() would never get back to 1/30.
  director->pause();
  EXPECT_EQ(director->getAnimationInterval(), Director::kPausedAnimationInterval);
  director->resume();
  EXPECT_EQ(director->getAnimationInterval(), 1 / 30.0);

  director->pause();
  director->setAnimationInterval(1 / 60.0);  // a menu that wants full speed while paused
  EXPECT_EQ(director->getAnimationInterval(), 1 / 60.0);
  // An interval set while paused applies at once but lasts only for the pause: resume() returns to
  // the 1/30 saved when the pause began.
  director->resume();
  EXPECT_EQ(director->getAnimationInterval(), 1 / 30.0);
}

TEST_F(DirectorTest, ZeroNextDeltaTimeAppliesToOneFrame) {
  director->setNextDeltaTimeZero(true);
  director->drawFrame(kStep);
  director->drawFrame(kStep);
  // The frame isn't skipped: update still runs, with a step of 0, and the flag clears itself.
  EXPECT_EQ(scene->updates, (std::vector<float>{0.0f, kStep}));
  EXPECT_FALSE(director->isNextDeltaTimeZero());
}

// Reports its own destruction through a reference, so the flag must outlive the object.
class Tracked : public Ref {
public:
  explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { destroyed_ = true; }

private:
  bool& destroyed_;
};

TEST_F(DirectorTest, EveryFrameDrainsTheAutoreleasePool) {
  bool destroyed = false;
  (new Tracked(destroyed))->autorelease();
  director->drawFrame(kStep);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
  EXPECT_EQ(director->getRunningScene(), scene);  // retained by the director
}

TEST_F(DirectorTest, ReplacedSceneLeavesAtTheNextFrame) {
  // This reference keeps the old scene alive after the director lets go of it, so that its exit
  // can be inspected.
  RefPtr<RecordingScene> old(scene);
  RecordingScene* next = RecordingScene::create();
  director->replaceScene(next);
  // A replacement only waits at first. The swap comes at the start of the next frame, ahead of
  // drawing, so the new scene is drawn once in that same frame.
  EXPECT_EQ(director->getRunningScene(), old.get());
  director->drawFrame(kStep);
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_EQ(old->exits, 1);
  EXPECT_FALSE(old->isRunning());
  EXPECT_TRUE(next->isRunning());
  EXPECT_FALSE(old->isScheduled(&Node::update));  // cleaned up
  EXPECT_EQ(next->draws, 1);
}

// Neither replaceScene nor runWithScene may take the scene through an exit when it is already the
// running one, and it goes on ticking in both frames.
TEST_F(DirectorTest, ReplacingASceneWithItselfKeepsItRunning) {
  director->replaceScene(scene);
  director->drawFrame(kStep);
  director->runWithScene(scene);
  director->drawFrame(kStep);
  EXPECT_EQ(scene->exits, 0);
  EXPECT_EQ(scene->updates.size(), 2u);
}

TEST_F(DirectorTest, ScreenPointsFlipToTheWorld) {
  // Screen y counts down from the top and world y up from the bottom, so y becomes 320-20 = 300.
  EXPECT_EQ(director->convertToGL({10, 20}), (Point{10, 300}));
  EXPECT_EQ(director->convertToGL({0, 320}), (Point{0, 0}));
}

TEST_F(DirectorTest, ScenesAndLayersTakeTheWindowSize) {
  EXPECT_EQ(scene->getContentSize(), (Size{480, 320}));
  EXPECT_EQ(Layer::create()->getContentSize(), (Size{480, 320}));
  LayerColor* fill = LayerColor::create(Color4B{10, 20, 30, 40});
  EXPECT_EQ(fill->getContentSize(), (Size{480, 320}));
  // The alpha of the colour becomes the layer's opacity, and getFillColor() puts the two together
  // again.
  EXPECT_EQ(fill->getOpacity(), 40);
  EXPECT_EQ(fill->getFillColor(), (Color4B{10, 20, 30, 40}));
  fill->changeWidth(5);
  EXPECT_EQ(fill->getContentSize(), (Size{5, 320}));
}

TEST_F(DirectorTest, EndRestoresAFreshDriver) {
  director->pause();
  director->setAnimationInterval(0.5);
  director->setContentScaleFactor(2);
  director->drawFrame(kStep);
  director->end();
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_FALSE(director->isPaused());
  EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
  EXPECT_EQ(director->getTotalFrames(), 0u);
  // Only the action manager stays scheduled.
  EXPECT_EQ(director->getScheduler()->getScheduledCount(), 1u);
}

}  // namespace
}  // namespace eng
