#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

void Scheduler::kill(Entry& entry) {
  entry.call->disconnectAll();
  removeDead();
}

// Dead entries stay in place while an update walks the list.
void Scheduler::removeDead() {
  if (updateDepth_ == 0) std::erase_if(entries_, [](const Entry& entry) { return !entry.alive(); });
}

void Scheduler::unscheduleAllForTarget(const SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.listener == target) entry.call->disconnectAll();
  removeDead();
}

void Scheduler::unscheduleAll() {
  for (Entry& entry : entries_) entry.call->disconnectAll();
  removeDead();
}

void Scheduler::pauseTarget(const SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.listener == target) entry.paused = true;
}

void Scheduler::resumeTarget(const SignalListener* target) {
  for (Entry& entry : entries_)
    if (entry.listener == target) entry.paused = false;
}

bool Scheduler::isTargetPaused(const SignalListener* target) const {
  for (const Entry& entry : entries_)
    if (entry.alive() && entry.listener == target) return entry.paused;
  return false;
}

void Scheduler::update(float dt) {
  ++updateDepth_;
  const size_t count = entries_.size();  // entries added meanwhile wait for the next update
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.paused || !entry.alive()) continue;
    float delivered = dt;
    if (entry.interval > 0) {
      entry.elapsed += dt;
      // Fire on the frame nearest to the interval's end.
      if (entry.elapsed < entry.interval - dt * 0.5f) continue;
      delivered = entry.elapsed;
      entry.elapsed = 0;
    }
    // The vector may grow during the call; the signal itself stays put.
    Signal<float>& call = *entry.call;
    call.emit(delivered);
  }
  --updateDepth_;
  removeDead();
}

size_t Scheduler::getScheduledCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.alive(); });
}

}  // namespace eng
