#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace eng {

class GamepadDelegate;

// Delivers gamepad messages to every registered delegate. Messages may be
// posted from any thread; delivery runs on the posting thread under the
// dispatcher's lock, so once removeDelegate returns the delegate is not
// called again (a delegate may remove itself or others while being called).
// Delegates are called in order of registration; registering twice has no
// effect.
//
// Axes arrive one at a time (postAxis); the dispatcher keeps each device's
// last values so a delegate always sees a whole pair (GamepadDelegate).
class GamepadDispatcher {
public:
  static GamepadDispatcher* getInstance();

  GamepadDispatcher() = default;
  ~GamepadDispatcher();
  GamepadDispatcher(const GamepadDispatcher&) = delete;
  GamepadDispatcher& operator=(const GamepadDispatcher&) = delete;

  void addDelegate(GamepadDelegate* delegate);
  void removeDelegate(GamepadDelegate* delegate);
  void removeAllDelegates();
  size_t getDelegateCount() const;

  void postButton(int playerIndex, int code, bool pressed, uint32_t deviceHash);
  // `axis` is an Android axis code; the value is clamped to -1..1 (NaN is 0).
  void postAxis(int playerIndex, int axis, float value, uint32_t deviceHash);
  // Forgets a device's stored axis values (the controller went away).
  void forgetDevice(int playerIndex, uint32_t deviceHash);

private:
  friend class GamepadDelegate;
  static void removeFromItsDispatcher(GamepadDelegate* delegate);

  static constexpr size_t kAxisPairs = 4;
  struct DeviceAxes {
    int playerIndex;
    uint32_t deviceHash;
    std::array<std::array<float, 2>, kAxisPairs> pairs{};
  };

  DeviceAxes& axesOf(int playerIndex, uint32_t deviceHash);
  template <typename Call>
  void deliver(const Call& call);
  void compactAfterDelivery();

  mutable std::recursive_mutex mutex_;
  std::vector<GamepadDelegate*> delegates_;  // null once removed during delivery
  std::vector<DeviceAxes> devices_;
  int deliveryDepth_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace eng
