/*
 * Advances one playing action by frame time and decides when it loops or ends. Each tick scales
 * the step, moves the clock, fires the events it passed and then compares the clock with the end
 * of the current pass. The pass bounds come from loopCount_ and the action, so they are worked out
 * again on reset and at each wrap. tick stores the clock in prevTime_ last, because tickEvents
 * needs the span between the two.
 */
#include "actors/ActionStackItem.h"

#include <algorithm>

#include "actors/KovoActor.h"
#include "data/KovoActionDesc.h"

namespace {
constexpr float kMinMovement = 0.001f;
// Walk cycles are drawn for this speed in points per second.
constexpr float kWalkCycleSpeed = 15.0f;
}  // namespace

bool ActionStackItem::initWithAction(KovoActionDesc* action) {
  action_ = nullptr;
  if (!action) return false;
  action_ = action;
  reset();
  return true;
}

void ActionStackItem::reset() {
  time_ = delay_ = prevTime_ = 0;
  loopCount_ = 0;
  isCompleted_ = wasActive_ = false;
  actionCompletedSignal_.disconnectAll();
  // Must follow the clearing of loopCount_, which decides the bounds of the pass.
  updateLoopTimes();
}

void ActionStackItem::setIsCompleted(bool completed) {
  if (completed == isCompleted_) return;
  // Set before the signal fires, so a listener that completes the item again returns at once.
  isCompleted_ = completed;
  if (!completed) return;
  actionCompletedSignal_.emit(action_.get());
  actionCompletedSignal_.disconnectAll();
}

bool ActionStackItem::canLoop() const {
  const int loops = action_->getLoopCount();
  return loops == -1 || (loops > 0 && loopCount_ < loops);
}

// With a duration of 1, 10 frames, loop frames 2 to 5 and a loop count of 2, the passes run 0 to
// 0.6, 0.2 to 0.6 and 0.2 to 1.
void ActionStackItem::updateLoopTimes() {
  if (!action_) return;
  const float duration = action_->getDuration();
  // A frameless action still has one pass over its duration.
  const float frameTime = duration / static_cast<float>(std::max<size_t>(action_->getFrames().size(), 1));
  loopStart_ = loopCount_ == 0 ? 0 : static_cast<float>(action_->getLoopStart()) * frameTime;
  loopEnd_ = loopCount_ == action_->getLoopCount() ? duration : static_cast<float>(action_->getLoopEnd() + 1) * frameTime;
  loopDuration_ = loopEnd_ - loopStart_;
}

void ActionStackItem::onResume() {
  if (action_->getInterruptBehaviour() == kActionInterrupt_Restart) time_ = 0;
}

void ActionStackItem::onPlayerLanded() {
  if (action_->getPlaybackMode() == kActionPlayback_UntilLanded) setIsCompleted(true);
}

float ActionStackItem::getProgress() const {
  if (loopDuration_ <= 0) return 0;
  return std::clamp((time_ - loopStart_) / loopDuration_, 0.0f, 1.0f);
}

void ActionStackItem::tick(float dt, KovoActor* actor, bool isActive) {
  if (isActive && !wasActive_) onResume();
  if (isActive || action_->getInterruptBehaviour() == kActionInterrupt_KeepRunning) advance(scaledStep(dt, actor), actor);
  wasActive_ = isActive;
  prevTime_ = time_;
}

float ActionStackItem::scaledStep(float dt, KovoActor* actor) {
  if (action_->getPlaybackMode() != kActionPlayback_MovementScaled) return dt;
  const float movement = actor->getMovementSpeed().length();
  if (movement < kMinMovement) {
    setIsCompleted(true);
    return dt;
  }
  // At speed 30 a walk plays at twice its drawn rate, before the input length scales it as well.
  if (action_->getType() == kKAT_Walk) dt *= actor->getSpeed() / kWalkCycleSpeed;
  return dt * movement;
}

void ActionStackItem::advance(float dt, KovoActor* actor) {
  if (delay_ > 0) {
    delay_ -= dt;
    tickEvents(actor);
    return;
  }
  time_ += dt;
  tickEvents(actor);
  if (time_ < loopEnd_) return;
  if (canLoop() && loopDuration_ > 0) {
    wrapLoop(actor);
  } else if (action_->getPlaybackMode() == kActionPlayback_UntilLanded && actor->isInAir()) {
    // Holds the clock at the end of the pass until onPlayerLanded completes the item.
    time_ = loopEnd_;
  } else {
    setIsCompleted(true);
  }
}

void ActionStackItem::wrapLoop(KovoActor* actor) {
  // A pass of zero length cannot wrap: it would loop for ever.
  do {
    time_ -= loopDuration_;
    ++loopCount_;
    updateLoopTimes();
  } while (time_ >= loopEnd_ && canLoop() && loopDuration_ > 0);
  // Carries the overshoot into the new pass: 0.05 past the end with a loop start of 0.2 gives a
  // span of 0.2 to 0.25 for the events.
  prevTime_ = loopStart_;
  time_ += loopStart_;
  tickEvents(actor);
  actionLoopedSignal_.emit(action_.get());
}

void ActionStackItem::tickEvents(KovoActor* actor) {
  // Events may end this item and hand it out again; the action stays alive.
  eng::RefPtr<KovoActionDesc> action = action_;
  const float duration = action->getDuration();
  if (duration <= 0) return;
  // Event times are fractions of the whole duration, so 0.5 in a 2 second action is due at 1
  // second.
  const float previous = prevTime_ / duration;
  const float current = time_ / duration;
  for (const auto& event : action->getEvents()) {
    const float at = event->getTime();
    if (at < 0 || (previous <= at && at <= current)) event->activate(action.get(), actor);
  }
}
