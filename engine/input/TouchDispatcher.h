#pragma once

#include <deque>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"

namespace eng {

class TouchDelegate;

// Delivers touches to targeted delegates. At a touch's start delegates are
// asked in priority order (lower numbers first, equal priorities in order of
// registration); each one that claims the touch receives its later phases,
// and a swallowing delegate that claims it hides it from the delegates after
// it. A delegate that wants every touch simply claims each one without
// swallowing. Delegates may be added or removed while a touch is being
// delivered: removed ones are not called again, added ones take part from
// the next touch event. Screen points (origin top left, y down) become world
// points through Director::convertToGL. Main thread only.
class TouchDispatcher {
public:
  static TouchDispatcher* getInstance();

  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // A delegate already registered keeps its place.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  size_t getDelegateCount() const;

  // While disabled, touch events are dropped; disabling cancels the touches
  // in progress so no delegate keeps a finger that will never lift.
  void setDispatchEnabled(bool enabled);
  bool isDispatchEnabled() const { return enabled_; }

  void touchesBegan(int id, Point screenPoint);
  void touchesMoved(int id, Point screenPoint);
  void touchesEnded(int id, Point screenPoint);
  void touchesCancelled(int id, Point screenPoint);
  // Cancels every touch in progress (the application lost focus, a scene change).
  void cancelAllTouches();

private:
  struct Entry {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
  };
  struct ActiveTouch {
    RefPtr<Touch> touch;
    std::vector<TouchDelegate*> claimants;  // null once removed
    bool active = false;
  };
  enum class Phase { Moved, Ended, Cancelled };

  ActiveTouch* findActive(int id);
  ActiveTouch& startTouch(int id, Point screenPoint);
  void offerToDelegates(ActiveTouch& record);
  void deliver(ActiveTouch& record, Phase phase);
  void finish(int id, Point screenPoint, Phase phase);
  void insertEntry(const Entry& entry);
  void applyPendingChanges();

  std::vector<Entry> entries_;  // sorted by priority, then registration
  std::vector<Entry> pending_;  // added during delivery
  std::deque<ActiveTouch> touches_;  // stable addresses while delivering
  int deliveryDepth_ = 0;
  bool hasRemovedEntries_ = false;
  bool enabled_ = true;
};

}  // namespace eng
