#pragma once

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scheduler.h"

namespace eng {

class Renderer;
class Scene;

// The frame driver: one running scene, the scheduler and action manager,
// engine-wide pause, and the window geometry. A front end calls drawFrame
// once per frame.
class Director final {
public:
  static Director* getInstance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // Seconds per frame the front end aims for.
  double getAnimationInterval() const { return animationInterval_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }

  // Makes the scene the running one at once.
  void runWithScene(Scene* scene);
  // The new scene takes over at the next frame, so the old one may call this
  // from its own callbacks; without a running scene it acts as runWithScene.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }

  // While paused, no scheduled callbacks or actions run; frames still draw,
  // at a slow interval unless one is set meanwhile. Resuming restores the
  // interval from before the pause.
  static constexpr double kPausedAnimationInterval = 1.0 / 4.0;
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // In points.
  const Size& getWinSize() const { return winSize_; }
  void setWinSize(const Size& size) { winSize_ = size; }
  float getContentScaleFactor() const { return contentScaleFactor_; }
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  // From a screen point (origin top-left, y down) to the world (origin bottom-left, y up).
  Point convertToGL(const Point& screenPoint) const;

  // The next frame runs with a time step of 0.
  void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
  bool isNextDeltaTimeZero() const { return nextDeltaTimeZero_; }

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actionManager_; }

  bool isDisplayStats() const { return displayStats_; }
  void setDisplayStats(bool display) { displayStats_ = display; }
  // Null: headless, the scene is walked but nothing drawn.
  Renderer* getRenderer() const { return renderer_; }
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // One frame: callbacks and actions (unless paused), then the scene
  // drawn, then the autorelease pool drained.
  void drawFrame(float dt);
  uint64_t getTotalFrames() const { return totalFrames_; }

  // Ends the running scene, drops every callback and action and restores
  // the initial settings.
  void end();

private:
  Director();
  ~Director();
  void setRunningScene(Scene* scene);
  void resetSettings();

  Scheduler scheduler_;
  ActionManager actionManager_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  Renderer* renderer_ = nullptr;
  double animationInterval_ = 1.0 / 60.0;
  double intervalBeforePause_ = 1.0 / 60.0;
  Size winSize_;
  float contentScaleFactor_ = 1;
  uint64_t totalFrames_ = 0;
  bool paused_ = false;
  bool nextDeltaTimeZero_ = false;
  bool displayStats_ = false;
};

}  // namespace eng
