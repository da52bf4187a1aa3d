#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Signal.h"

namespace eng {

// Timed callbacks: member functions taking the elapsed seconds, keyed by
// (target, member function). A callback with interval 0 runs every frame;
// otherwise it runs on the frame nearest to each interval's end (so an
// interval equal to the frame step fires every frame despite rounding) and
// receives the time since it last ran. Callbacks may schedule and unschedule
// anything, themselves included; one scheduled during an update first runs
// on the next. A target's callbacks end when it is destroyed.
class Scheduler final {
public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Scheduling an already scheduled method changes its interval and restarts its clock.
  template <typename T>
  void schedule(T* target, void (T::*method)(float), float interval, bool paused) {
    static_assert(std::is_base_of_v<SignalListener, T>, "scheduled targets derive from SignalListener");
    if (Entry* entry = find(target, method)) {
      entry->interval = interval;
      entry->elapsed = 0;
      return;
    }
    entries_.push_back(Entry{std::make_unique<Signal<float>>(), target, interval, 0, paused});
    entries_.back().call->connect(target, method);
  }

  template <typename T>
  void unschedule(T* target, void (T::*method)(float)) {
    if (Entry* entry = find(target, method)) kill(*entry);
  }

  template <typename T>
  bool isScheduled(const T* target, void (T::*method)(float)) const {
    return find(const_cast<T*>(target), method) != nullptr;
  }

  void unscheduleAllForTarget(const SignalListener* target);
  void unscheduleAll();
  // Pauses (resumes) the callbacks the target has now.
  void pauseTarget(const SignalListener* target);
  void resumeTarget(const SignalListener* target);
  bool isTargetPaused(const SignalListener* target) const;

  void update(float dt);
  size_t getScheduledCount() const;

private:
  // One callback: a signal with a single connection, which ends by itself
  // when the target dies.
  struct Entry {
    std::unique_ptr<Signal<float>> call;
    const SignalListener* listener;
    float interval;
    float elapsed;
    bool paused;
    bool alive() const { return call->getConnectionCount() > 0; }
  };

  template <typename T>
  Entry* find(T* target, void (T::*method)(float)) const {
    for (const Entry& entry : entries_)
      if (entry.call->isConnected(target, method)) return const_cast<Entry*>(&entry);
    return nullptr;
  }

  void kill(Entry& entry);
  void removeDead();

  std::vector<Entry> entries_;
  int updateDepth_ = 0;
};

}  // namespace eng
