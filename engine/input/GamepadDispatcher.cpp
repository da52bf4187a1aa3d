/*
 * Passes button and axis messages to registered delegates in the order they were added. Single
 * axis values are remembered per player and device, so that a change on one side of a pair is
 * delivered together with the last value of the other. The lock is held throughout a delivery, so
 * changes from other threads wait for it to end. Removal leaves an empty entry that is erased once
 * no delivery is running.
 */
#include "engine/input/GamepadDispatcher.h"

#include <algorithm>

#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDelegate.h"

namespace eng {

namespace {

// The pair number indexes both kPairTypes and a device's stored pairs, so the switch below and
// that table must keep the same order.
struct AxisSlot {
  int pair;  // -1: not part of a pair
  int side;  // 0: x, 1: y
};

// The axis pairs, each named by its first code.
constexpr int kPairTypes[] = {android::AXIS_X, android::AXIS_Z, android::AXIS_HAT_X, android::AXIS_LTRIGGER};

AxisSlot slotOf(int axis) {
  switch (axis) {
    case android::AXIS_X: return {0, 0};
    case android::AXIS_Y: return {0, 1};
    case android::AXIS_Z: return {1, 0};
    case android::AXIS_RZ: return {1, 1};
    case android::AXIS_HAT_X: return {2, 0};
    case android::AXIS_HAT_Y: return {2, 1};
    case android::AXIS_LTRIGGER: return {3, 0};
    case android::AXIS_RTRIGGER: return {3, 1};
    default: return {-1, 0};
  }
}

float clampAxis(float value) {
  // NaN is the one value unequal to itself, and std::clamp would let it through.
  if (!(value == value)) return 0;  // NaN
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

GamepadDispatcher* GamepadDispatcher::getInstance() {
  // Never destroyed: delegates living in other static objects unregister on exit.
  static GamepadDispatcher* instance = new GamepadDispatcher;
  return instance;
}

// Clearing the back pointers keeps delegates that outlive this dispatcher from calling it in their
// destructors.
GamepadDispatcher::~GamepadDispatcher() { removeAllDelegates(); }

void GamepadDispatcher::addDelegate(GamepadDelegate* delegate) {
  std::lock_guard lock(mutex_);
  // A delegate belongs to at most one dispatcher and is listed once; adding it again, here or
  // elsewhere, does nothing.
  if (!delegate || delegate->dispatcher_) return;
  delegate->dispatcher_ = this;
  delegates_.push_back(delegate);
}

void GamepadDispatcher::removeDelegate(GamepadDelegate* delegate) {
  std::lock_guard lock(mutex_);
  if (!delegate || delegate->dispatcher_ != this) return;
  delegate->dispatcher_ = nullptr;
  // The entry is emptied rather than erased, since erasing would shift the indices that a running
  // delivery walks through.
  std::replace(delegates_.begin(), delegates_.end(), delegate, static_cast<GamepadDelegate*>(nullptr));
  hasRemoved_ = true;
  compactAfterDelivery();
}

void GamepadDispatcher::removeFromItsDispatcher(GamepadDelegate* delegate) {
  if (GamepadDispatcher* dispatcher = delegate->dispatcher_) dispatcher->removeDelegate(delegate);
}

void GamepadDispatcher::removeAllDelegates() {
  std::lock_guard lock(mutex_);
  for (GamepadDelegate*& delegate : delegates_) {
    if (!delegate) continue;
    delegate->dispatcher_ = nullptr;
    delegate = nullptr;
  }
  hasRemoved_ = true;
  compactAfterDelivery();
}

size_t GamepadDispatcher::getDelegateCount() const {
  std::lock_guard lock(mutex_);
  // Empty entries awaiting compaction are not counted.
  return static_cast<size_t>(std::count_if(delegates_.begin(), delegates_.end(), [](auto* d) { return d; }));
}

void GamepadDispatcher::compactAfterDelivery() {
  if (deliveryDepth_ > 0 || !hasRemoved_) return;
  std::erase(delegates_, nullptr);
  hasRemoved_ = false;
}

// Must be called with the lock held. It walks by index because an added delegate may reallocate
// the list. Each entry is read just before its call, so a delegate removed by an earlier one in
// the same delivery is skipped.
template <typename Call>
void GamepadDispatcher::deliver(const Call& call) {
  ++deliveryDepth_;
  // Delegates added meanwhile wait for the next message.
  const size_t count = delegates_.size();
  for (size_t i = 0; i < count; ++i)
    if (GamepadDelegate* delegate = delegates_[i]) call(delegate);
  --deliveryDepth_;
  compactAfterDelivery();
}

void GamepadDispatcher::postButton(int playerIndex, int code, bool pressed, uint32_t deviceHash) {
  std::lock_guard lock(mutex_);
  const int type = pressed ? android::ACTION_DOWN : android::ACTION_UP;
  deliver([&](GamepadDelegate* d) { d->gamepadBtn(type, code, playerIndex, deviceHash); });
}

void GamepadDispatcher::postAxis(int playerIndex, int axis, float value, uint32_t deviceHash) {
  std::lock_guard lock(mutex_);
  value = clampAxis(value);
  const AxisSlot slot = slotOf(axis);
  if (slot.pair < 0) {
    deliver([&](GamepadDelegate* d) { d->gamepadAxisMoved(axis, value, 0, playerIndex, deviceHash); });
    return;
  }
  // With x stored as 0.5, a message setting AXIS_Y to -0.25 is delivered as type AXIS_X with 0.5
  // and -0.25.
  std::array<float, 2>& pair = axesOf(playerIndex, deviceHash).pairs[static_cast<size_t>(slot.pair)];
  pair[static_cast<size_t>(slot.side)] = value;
  // Copied out before delivery, because pair refers into devices_, which may change while
  // delegates run.
  const float x = pair[0], y = pair[1];
  const int type = kPairTypes[slot.pair];
  deliver([&](GamepadDelegate* d) { d->gamepadAxisMoved(type, x, y, playerIndex, deviceHash); });
}

// Player and hash together form the key, so another model under the same player index gets its own
// axis values.
GamepadDispatcher::DeviceAxes& GamepadDispatcher::axesOf(int playerIndex, uint32_t deviceHash) {
  for (DeviceAxes& device : devices_)
    if (device.playerIndex == playerIndex && device.deviceHash == deviceHash) return device;
  return devices_.emplace_back(DeviceAxes{playerIndex, deviceHash});
}

// Drops the remembered axis values without telling the delegates; a later paired axis message
// creates a new entry.
void GamepadDispatcher::forgetDevice(int playerIndex, uint32_t deviceHash) {
  std::lock_guard lock(mutex_);
  std::erase_if(devices_, [&](const DeviceAxes& d) { return d.playerIndex == playerIndex && d.deviceHash == deviceHash; });
}

}  // namespace eng
