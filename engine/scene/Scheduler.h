#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/SignalListener.h"

namespace eng {

// Timed callbacks: member functions taking the elapsed seconds, keyed by
// (target, member function). A callback with interval 0 runs every frame;
// otherwise it runs on the frame nearest to each interval's end (so an
// interval equal to the frame step fires every frame despite rounding) and
// receives the time since it last ran. Callbacks may schedule and unschedule
// anything, themselves included; one scheduled during an update first runs
// on the next. A target's callbacks end when it is destroyed.
class Scheduler final : public SignalBase {
public:
  Scheduler() = default;
  ~Scheduler();

  // Scheduling an already scheduled method changes its interval and restarts its clock.
  template <typename T>
  void schedule(T* target, void (T::*method)(float), float interval, bool paused) {
    static_assert(std::is_base_of_v<SignalListener, T>, "scheduled targets derive from SignalListener");
    add(target, target, keyOf(method), &invoke<T>, interval, paused);
  }

  template <typename T>
  void unschedule(T* target, void (T::*method)(float)) {
    if (Entry* entry = find(target, keyOf(method))) kill(*entry);
  }

  template <typename T>
  bool isScheduled(const T* target, void (T::*method)(float)) const {
    return find(target, keyOf(method)) != nullptr;
  }

  void unscheduleAllForTarget(SignalListener* target);
  void unscheduleAll();
  // Pauses (resumes) the callbacks the target has now.
  void pauseTarget(SignalListener* target);
  void resumeTarget(SignalListener* target);
  bool isTargetPaused(const SignalListener* target) const;

  void update(float dt);
  size_t getScheduledCount() const;

private:
  struct Key {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    bool operator==(const Key& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }
  };
  using Call = void (*)(void* object, const Key& key, float dt);
  struct Entry {
    void* object;
    SignalListener* listener;
    Key key;
    Call call;
    float interval;
    float elapsed;
    bool paused;
    bool alive;
  };

  template <typename Method>
  static Key keyOf(Method method) {
    static_assert(sizeof(Method) <= sizeof(Key::bytes), "member function pointer too large");
    Key key{};
    std::memcpy(key.bytes, &method, sizeof method);
    return key;
  }

  template <typename T>
  static void invoke(void* object, const Key& key, float dt) {
    void (T::*method)(float);
    std::memcpy(&method, key.bytes, sizeof method);
    (static_cast<T*>(object)->*method)(dt);
  }

  void add(void* object, SignalListener* listener, const Key& key, Call call, float interval, bool paused);
  Entry* find(const void* object, const Key& key) const;
  void kill(Entry& entry);
  void removeDead();
  void forgetListener(SignalListener* listener) override;

  std::vector<Entry> entries_;
  int updateDepth_ = 0;
  bool hasDeadEntries_ = false;
};

}  // namespace eng
