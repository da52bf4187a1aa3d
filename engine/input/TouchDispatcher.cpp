/*
 * Offers each new touch to the delegates in ascending priority and sends its later phases only to
 * those that claimed it. Delegates may add, remove or start things while being called, so
 * deliveryDepth_ counts the deliveries in progress: additions wait in pending_ and removals leave
 * null entries until the outermost delivery ends and applyPendingChanges tidies up. Finished
 * touches stay in touches_ as inactive records that startTouch can reuse.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

Point toWorld(Point screenPoint) { return Director::getInstance()->convertToGL(screenPoint); }

}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
  // Never destroyed: delegates living in other static objects unregister on exit.
  static TouchDispatcher* instance = new TouchDispatcher;
  return instance;
}

TouchDispatcher::TouchDispatcher() = default;

// Clears dispatcher_ in each remaining delegate, so one that outlives the dispatcher does not call
// back into it when it dies.
TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

// A delegate that is already registered is ignored, even with a different priority. dispatcher_ is
// set at once, also for a pending entry, so that destroying the delegate before the delivery ends
// still removes it.
void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate || delegate->dispatcher_) return;
  delegate->dispatcher_ = this;
  const Entry entry{delegate, priority, swallowsTouches};
  if (deliveryDepth_ > 0)
    pending_.push_back(entry);
  else
    insertEntry(entry);
}

void TouchDispatcher::insertEntry(const Entry& entry) {
  // upper_bound places an entry after those of equal priority, which keeps registration order:
  // adding priority 0 to 0, 0, 5 puts it third.
  auto after = std::upper_bound(entries_.begin(), entries_.end(), entry.priority,
                                [](int priority, const Entry& e) { return priority < e.priority; });
  entries_.insert(after, entry);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!delegate || delegate->dispatcher_ != this) return;
  delegate->dispatcher_ = nullptr;
  std::erase_if(pending_, [delegate](const Entry& e) { return e.delegate == delegate; });
  for (Entry& entry : entries_)
    if (entry.delegate == delegate) entry.delegate = nullptr;
  // Claims are nulled rather than erased so that the index loop in deliver does not skip anyone.
  // The touch goes on without this delegate, and registering again does not bring the claim back.
  for (ActiveTouch& record : touches_)
    std::replace(record.claimants.begin(), record.claimants.end(), delegate, static_cast<TouchDelegate*>(nullptr));
  if (deliveryDepth_ > 0)
    hasRemovedEntries_ = true;
  else
    std::erase_if(entries_, [](const Entry& e) { return e.delegate == nullptr; });
}

void TouchDispatcher::removeAllDelegates() {
  // Collects the delegates first, because removeDelegate changes both lists being walked.
  std::vector<TouchDelegate*> all;
  for (const std::vector<Entry>* list : {&entries_, &pending_})
    for (const Entry& entry : *list)
      if (entry.delegate) all.push_back(entry.delegate);
  for (TouchDelegate* delegate : all) removeDelegate(delegate);
}

size_t TouchDispatcher::getDelegateCount() const {
  return pending_.size() +
         static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.delegate; }));
}

void TouchDispatcher::setDispatchEnabled(bool enabled) {
  // Once disabled, ends and cancels are ignored, so claimants are told now; otherwise they would
  // wait for an end that never comes.
  if (!enabled) cancelAllTouches();
  enabled_ = enabled;
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findActive(int id) {
  // Finished records keep their old id, so the active flag must be checked along with it.
  for (ActiveTouch& record : touches_)
    if (record.active && record.touch->getId() == id) return &record;
  return nullptr;
}

TouchDispatcher::ActiveTouch& TouchDispatcher::startTouch(int id, Point screenPoint) {
  // Reuse a finished record whose touch nobody else holds on to; never while
  // delivering, when an outer delivery may still be walking that record.
  auto reusable = std::find_if(touches_.begin(), touches_.end(), [this](const ActiveTouch& record) {
    return deliveryDepth_ == 0 && !record.active && record.touch->getReferenceCount() == 1;
  });
  ActiveTouch& record = reusable != touches_.end() ? *reusable : touches_.emplace_back();
  if (!record.touch) record.touch = makeRef<Touch>();
  record.claimants.clear();
  record.active = true;
  record.touch->start(id, toWorld(screenPoint), screenPoint);
  return record;
}

void TouchDispatcher::touchesBegan(int id, Point screenPoint) {
  if (!enabled_) return;
  // A touch that starts again without having ended lost its end on the way.
  if (findActive(id)) finish(id, screenPoint, Phase::Cancelled);
  ActiveTouch& record = startTouch(id, screenPoint);
  // Raised around the offers so that entries_ keeps its size and order while it is being walked.
  ++deliveryDepth_;
  offerToDelegates(record);
  if (--deliveryDepth_ == 0) applyPendingChanges();
}

void TouchDispatcher::offerToDelegates(ActiveTouch& record) {
  // Entries are only appended to pending_ while delivering, so indexes hold.
  for (size_t i = 0; i < entries_.size() && record.active; ++i) {
    TouchDelegate* delegate = entries_[i].delegate;
    if (!delegate) continue;
    const bool claimed = delegate->onTouchBegan(record.touch.get());
    // During the call the delegate may have been removed, which nulls its entry, or the touch may
    // have been finished. Its claim is then void and swallows nothing. The old pointer is only
    // compared here, since the delegate may no longer exist.
    if (!claimed || entries_[i].delegate != delegate || !record.active) continue;
    record.claimants.push_back(delegate);
    // If A claims without swallowing and B claims and swallows, both get the later phases and a
    // following C is not asked.
    if (entries_[i].swallows) break;
  }
}

void TouchDispatcher::touchesMoved(int id, Point screenPoint) {
  if (!enabled_) return;
  ActiveTouch* record = findActive(id);
  if (!record) return;
  record->touch->moveTo(toWorld(screenPoint), screenPoint);
  deliver(*record, Phase::Moved);
}

void TouchDispatcher::touchesEnded(int id, Point screenPoint) {
  if (enabled_) finish(id, screenPoint, Phase::Ended);
}

void TouchDispatcher::touchesCancelled(int id, Point screenPoint) {
  if (enabled_) finish(id, screenPoint, Phase::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
  // By index: a delegate may start a touch while hearing of a cancel.
  for (size_t i = 0; i < touches_.size(); ++i) {
    const ActiveTouch& record = touches_[i];
    // A cancel from here has no position of its own, so the touch's last screen point is used
    // again.
    if (record.active) finish(record.touch->getId(), record.touch->getLocationInView(), Phase::Cancelled);
  }
}

// Does nothing for an id without an active touch, such as a finger lifting after its touch was
// cancelled. The touch is moved first, so claimants see the final position.
void TouchDispatcher::finish(int id, Point screenPoint, Phase phase) {
  ActiveTouch* record = findActive(id);
  if (!record) return;
  record->touch->moveTo(toWorld(screenPoint), screenPoint);
  deliver(*record, phase);
  record->active = false;
}

void TouchDispatcher::deliver(ActiveTouch& record, Phase phase) {
  ++deliveryDepth_;
  Touch* touch = record.touch.get();
  for (size_t i = 0; i < record.claimants.size(); ++i) {
    TouchDelegate* delegate = record.claimants[i];
    // Null marks a claimant removed since it claimed the touch, possibly by an earlier delegate in
    // this same loop.
    if (!delegate) continue;
    switch (phase) {
      case Phase::Moved: delegate->onTouchMoved(touch); break;
      case Phase::Ended: delegate->onTouchEnded(touch); break;
      case Phase::Cancelled: delegate->onTouchCancelled(touch); break;
    }
  }
  // A nested delivery leaves the count above 0, so the lists stay untouched until the outer loops
  // are done.
  if (--deliveryDepth_ == 0) applyPendingChanges();
}

void TouchDispatcher::applyPendingChanges() {
  if (hasRemovedEntries_) std::erase_if(entries_, [](const Entry& e) { return e.delegate == nullptr; });
  hasRemovedEntries_ = false;
  // Pending entries go in by priority in the order they were added, so equal priorities keep that
  // order. insertEntry calls no delegate, so pending_ cannot grow during the loop.
  for (const Entry& entry : pending_) insertEntry(entry);
  pending_.clear();
}

}  // namespace eng
