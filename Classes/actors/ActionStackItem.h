#pragma once

#include "data/KovoActionDesc.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"

class KovoActor;

// One running instance of an action on an actor's stack, with its own
// clock. The clock runs in passes: the first from 0 to the end of the loop
// section, then the loop section again while the action may loop, the last
// pass on to the action's duration. While `delay` is above 0 (a hit-stop)
// the clock stands still but events with a negative time keep firing.
class ActionStackItem : public eng::Ref {
public:
  // False for a null action.
  bool initWithAction(KovoActionDesc* action);
  // Back to time 0, not completed; the completed signal loses its listeners.
  void reset();

  void tick(float dt, KovoActor* actor, bool isActive);
  // Fires the events whose time lies between the previous and the current clock.
  void tickEvents(KovoActor* actor);
  bool canLoop() const;
  void updateLoopTimes();
  void onResume();
  void onPlayerLanded();
  // How far the current pass has run, 0..1; 0 without a pass.
  float getProgress() const;

  virtual KovoActionDesc* getAction() const { return action_.get(); }
  virtual void setAction(KovoActionDesc* action) { action_ = action; }
  virtual float getTime() const { return time_; }
  virtual void setTime(float time) { time_ = time; }
  virtual float getDelay() const { return delay_; }
  virtual void setDelay(float delay) { delay_ = delay; }
  virtual float getPrevTime() const { return prevTime_; }
  virtual void setPrevTime(float time) { prevTime_ = time; }
  virtual int getLoopCount() const { return loopCount_; }
  virtual void setLoopCount(int count) { loopCount_ = count; }
  virtual float getLoopStart() const { return loopStart_; }
  virtual void setLoopStart(float time) { loopStart_ = time; }
  virtual float getLoopEnd() const { return loopEnd_; }
  virtual void setLoopEnd(float time) { loopEnd_ = time; }
  virtual float getLoopDuration() const { return loopDuration_; }
  virtual void setLoopDuration(float duration) { loopDuration_ = duration; }
  virtual bool getIsCompleted() const { return isCompleted_; }
  // Becoming completed fires the completed signal once, then drops its listeners.
  virtual void setIsCompleted(bool completed);
  virtual bool getWasActive() const { return wasActive_; }
  virtual void setWasActive(bool wasActive) { wasActive_ = wasActive; }

  virtual eng::Signal<KovoActionDesc*>& getActionLoopedSignal() { return actionLoopedSignal_; }
  virtual eng::Signal<KovoActionDesc*>& getActionCompletedSignal() { return actionCompletedSignal_; }

private:
  float scaledStep(float dt, KovoActor* actor);
  void advance(float dt, KovoActor* actor);
  void wrapLoop(KovoActor* actor);

  eng::RefPtr<KovoActionDesc> action_;
  float time_ = 0;
  float delay_ = 0;
  float prevTime_ = 0;
  int loopCount_ = 0;
  float loopStart_ = 0;
  float loopEnd_ = 0;
  float loopDuration_ = 0;
  bool isCompleted_ = false;
  bool wasActive_ = false;
  eng::Signal<KovoActionDesc*> actionLoopedSignal_;
  eng::Signal<KovoActionDesc*> actionCompletedSignal_;
};
