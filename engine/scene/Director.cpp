/*
 * Runs each frame in a fixed order: scheduled callbacks and actions, a pending scene change,
 * drawing, then the autorelease pool. The action manager is itself a scheduler client, so skipping
 * the scheduler while paused stops actions as well.
 */
#include "engine/scene/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"

namespace eng {

Director* Director::getInstance() {
  static Director director;
  return &director;
}

Director::Director() { resetSettings(); }

Director::~Director() {
  // Scenes go while the scheduler and action manager still exist, because node destructors may
  // reach the action manager through getInstance().
  runningScene_ = nullptr;
  nextScene_ = nullptr;
}

void Director::resetSettings() {
  // The action manager runs first in every update, ahead of any node callback.
  scheduler_.schedule(&actionManager_, &ActionManager::update, 0, false);
  renderer_ = nullptr;
  animationInterval_ = 1.0 / 60.0;
  intervalBeforePause_ = animationInterval_;
  winSize_ = Size{};
  contentScaleFactor_ = 1;
  totalFrames_ = 0;
  paused_ = false;
  nextDeltaTimeZero_ = false;
  displayStats_ = false;
}

void Director::runWithScene(Scene* scene) { setRunningScene(scene); }

void Director::replaceScene(Scene* scene) {
  if (!runningScene_)
    setRunningScene(scene);
  else
    nextScene_ = scene;
}

void Director::setRunningScene(Scene* scene) {
  if (scene == runningScene_) return;  // already running: keep its callbacks
  // Holds the outgoing scene through its exit and clean-up, since runningScene_ already points to
  // the new one.
  RefPtr<Scene> old = runningScene_;
  runningScene_ = scene;
  if (old) {
    old->onExit();
    old->cleanup();
  }
  if (scene) scene->onEnter();
}

void Director::pause() {
  // A second pause must not overwrite the saved interval: 1/60 would be lost to the paused 1/4.
  if (paused_) return;
  paused_ = true;
  intervalBeforePause_ = animationInterval_;
  animationInterval_ = kPausedAnimationInterval;
}

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  animationInterval_ = intervalBeforePause_;
}

Point Director::convertToGL(const Point& screenPoint) const {
  return {screenPoint.x, winSize_.height - screenPoint.y};
}

void Director::drawFrame(float dt) {
  if (nextDeltaTimeZero_) {
    dt = 0;
    nextDeltaTimeZero_ = false;
  }
  if (!paused_) scheduler_.update(dt);
  // Done between callbacks and drawing, so the old scene's callbacks have returned and the new
  // scene is drawn in this same frame.
  if (nextScene_) setRunningScene(RefPtr<Scene>(std::move(nextScene_)));
  if (runningScene_) runningScene_->visit(renderer_, AffineTransform::identity(), 1.0f);
  ++totalFrames_;
  AutoreleasePool::getInstance().drain();
}

void Director::end() {
  setRunningScene(nullptr);
  nextScene_ = nullptr;
  actionManager_.removeAllActions();
  scheduler_.unscheduleAll();
  AutoreleasePool::getInstance().drain();
  // unscheduleAll() also dropped the action manager's update, and this schedules it again.
  resetSettings();
}

}  // namespace eng
