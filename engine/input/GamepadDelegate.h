#pragma once

#include <cstdint>

namespace eng {

class GamepadDispatcher;

// Receives gamepad messages from the GamepadDispatcher, possibly on a thread
// other than the frame thread. `deviceId` is the player index of the
// controller; `deviceHash` identifies its model (GamepadDeviceHash.h).
//
// A delegate that may be called from another thread must remove itself in
// its own destructor: the base destructor also removes it, but only after
// the derived part is gone.
class GamepadDelegate {
public:
  GamepadDelegate() = default;
  GamepadDelegate(const GamepadDelegate&) = delete;
  GamepadDelegate& operator=(const GamepadDelegate&) = delete;
  virtual ~GamepadDelegate();

  // `type` is android::ACTION_DOWN (1) or ACTION_UP (0); `code` an Android key code.
  virtual void gamepadBtn(int type, int code, int deviceId, uint32_t deviceHash) = 0;
  // `type` names the axis pair by its first axis code (android::AXIS_X for
  // the left stick, AXIS_Z the right stick, AXIS_HAT_X the hat,
  // AXIS_LTRIGGER the triggers); x and y are its two values in -1..1, y
  // growing downwards. An axis outside these pairs comes alone: type is its
  // code, x its value, y 0.
  virtual void gamepadAxisMoved(int type, float x, float y, int deviceId, uint32_t deviceHash) = 0;

private:
  friend class GamepadDispatcher;
  GamepadDispatcher* dispatcher_ = nullptr;  // guarded by the dispatcher's lock
};

}  // namespace eng
