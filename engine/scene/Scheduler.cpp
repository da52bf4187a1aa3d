#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() {
  for (const Entry& entry : entries_)
    if (entry.alive) detach(entry.listener, this);
}

void Scheduler::add(void* object, SignalListener* listener, const Key& key, Call call, float interval,
                    bool paused) {
  if (Entry* entry = find(object, key)) {
    entry->interval = interval;
    entry->elapsed = 0;
    return;
  }
  // A dead entry left over from this update is replaced by a fresh one.
  entries_.push_back(Entry{object, listener, key, call, interval, 0, paused, true});
  attach(listener, this);
}

Scheduler::Entry* Scheduler::find(const void* object, const Key& key) const {
  for (const Entry& entry : entries_)
    if (entry.alive && entry.object == object && entry.key == key) return const_cast<Entry*>(&entry);
  return nullptr;
}

void Scheduler::kill(Entry& entry) {
  entry.alive = false;
  detach(entry.listener, this);
  removeDead();
}

void Scheduler::removeDead() {
  if (updateDepth_ > 0) {
    hasDeadEntries_ = true;
    return;
  }
  std::erase_if(entries_, [](const Entry& entry) { return !entry.alive; });
  hasDeadEntries_ = false;
}

void Scheduler::forgetListener(SignalListener* listener) {
  for (Entry& entry : entries_)
    if (entry.listener == listener) entry.alive = false;
  removeDead();
}

void Scheduler::unscheduleAllForTarget(SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.alive && entry.listener == target) {
      entry.alive = false;
      detach(entry.listener, this);
    }
  removeDead();
}

void Scheduler::unscheduleAll() {
  for (Entry& entry : entries_)
    if (entry.alive) {
      entry.alive = false;
      detach(entry.listener, this);
    }
  removeDead();
}

void Scheduler::pauseTarget(SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.listener == target) entry.paused = true;
}

void Scheduler::resumeTarget(SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.listener == target) entry.paused = false;
}

bool Scheduler::isTargetPaused(const SignalListener* target) const {
  for (const Entry& entry : entries_)
    if (entry.alive && entry.listener == target) return entry.paused;
  return false;
}

void Scheduler::update(float dt) {
  ++updateDepth_;
  const size_t count = entries_.size();  // entries added meanwhile wait for the next update
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.alive || entry.paused) continue;
    float delivered = dt;
    if (entry.interval > 0) {
      entry.elapsed += dt;
      // Fire on the frame nearest to the interval's end.
      if (entry.elapsed < entry.interval - dt * 0.5f) continue;
      delivered = entry.elapsed;
      entry.elapsed = 0;
    }
    // The call may grow the vector: copy what it needs first.
    const Entry call = entry;
    call.call(call.object, call.key, delivered);
  }
  if (--updateDepth_ == 0 && hasDeadEntries_) removeDead();
}

size_t Scheduler::getScheduledCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.alive; });
}

}  // namespace eng
