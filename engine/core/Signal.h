#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/SignalListener.h"

namespace eng {

// A multicast list of member functions. Connections form a set keyed by
// (object, member function): connecting the same pair twice has no effect,
// and no call order is promised. Emission walks the connections present
// when it starts; listeners may connect or disconnect (themselves or others)
// while it runs, and a connection removed during emission is not called.
// Emitting allocates nothing.
template <typename... Args>
class Signal final : public SignalBase {
public:
  Signal() = default;
  ~Signal() {
    for (const Slot& slot : slots_)
      if (slot.alive) detach(slot.listener, this);
  }

  template <typename T, typename R>
  void connect(T* object, R (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<SignalListener, T>, "listeners derive from SignalListener");
    Key key = keyOf(method);
    if (Slot* slot = find(object, key)) {
      if (!slot->alive) {
        slot->alive = true;
        attach(object, this);
      }
      return;
    }
    slots_.push_back(Slot{object, object, key, &invoke<T, R>, true});
    attach(object, this);
  }

  template <typename T, typename R>
  void disconnect(T* object, R (T::*method)(Args...)) {
    Slot* slot = find(object, keyOf(method));
    if (slot && slot->alive) kill(*slot);
  }

  // Disconnects every member function of the object.
  void disconnect(SignalListener* listener) {
    for (Slot& slot : slots_)
      if (slot.listener == listener && slot.alive) kill(slot);
  }

  void disconnectAll() {
    for (Slot& slot : slots_)
      if (slot.alive) kill(slot);
  }

  template <typename T, typename R>
  bool isConnected(T* object, R (T::*method)(Args...)) const {
    const Slot* slot = const_cast<Signal*>(this)->find(object, keyOf(method));
    return slot && slot->alive;
  }

  size_t getConnectionCount() const {
    size_t count = 0;
    for (const Slot& slot : slots_) count += slot.alive ? 1 : 0;
    return count;
  }

  void emit(Args... args) {
    ++emitDepth_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!slots_[i].alive) continue;
      const Slot slot = slots_[i];  // the vector may grow during the call
      slot.call(slot.object, slot.key, args...);
    }
    if (--emitDepth_ == 0 && hasDeadSlots_) compact();
  }

  void operator()(Args... args) { emit(args...); }

private:
  struct Key {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    bool operator==(const Key& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }
  };
  using Call = void (*)(void* object, const Key& key, Args... args);
  struct Slot {
    void* object;
    SignalListener* listener;
    Key key;
    Call call;
    bool alive;
  };

  template <typename Method>
  static Key keyOf(Method method) {
    static_assert(sizeof(Method) <= sizeof(Key::bytes), "member function pointer too large");
    Key key{};
    std::memcpy(key.bytes, &method, sizeof method);
    return key;
  }

  template <typename T, typename R>
  static void invoke(void* object, const Key& key, Args... args) {
    R (T::*method)(Args...);
    std::memcpy(&method, key.bytes, sizeof method);
    (static_cast<T*>(object)->*method)(args...);
  }

  Slot* find(const void* object, const Key& key) {
    for (Slot& slot : slots_)
      if (slot.object == object && slot.key == key) return &slot;
    return nullptr;
  }

  void kill(Slot& slot) {
    slot.alive = false;
    detach(slot.listener, this);
    removeDead();
  }

  void forgetListener(SignalListener* listener) override {
    for (Slot& slot : slots_)
      if (slot.listener == listener) slot.alive = false;
    removeDead();
  }

  void removeDead() {
    if (emitDepth_ > 0)
      hasDeadSlots_ = true;
    else
      compact();
  }

  void compact() {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.alive; });
    hasDeadSlots_ = false;
  }

  std::vector<Slot> slots_;
  int emitDepth_ = 0;
  bool hasDeadSlots_ = false;
};

}  // namespace eng
