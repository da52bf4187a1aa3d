#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class GamepadDispatcher;

// The game controllers SDL knows (its built-in mappings, plus those of an
// optional "gamecontrollerdb.txt" in the assets), turned into gamepad
// messages with Android key and axis codes. Each controller takes the lowest
// free player index when it connects and its model hash is that of its GUID
// text (GamepadDeviceHash.h). Triggers also act as the L2 and R2 buttons, as
// they do on Android. SDL itself releases a removed controller's buttons
// and recentres its axes before reporting the removal.
class SdlGameControllers {
public:
  SdlGameControllers();
  explicit SdlGameControllers(GamepadDispatcher* gamepads);
  ~SdlGameControllers();
  SdlGameControllers(const SdlGameControllers&) = delete;
  SdlGameControllers& operator=(const SdlGameControllers&) = delete;

  // Starts SDL's controller support and reads "gamecontrollerdb.txt" when
  // the assets have one; connected controllers then arrive as device-added
  // events.
  bool start();
  // Controller events only; false for any other event.
  bool handleEvent(const SDL_Event& event);

  size_t getControllerCount() const { return pads_.size(); }
  // -1 for a joystick instance that is not an open controller.
  int getPlayerIndex(SDL_JoystickID instance) const;

  static int androidKeyCode(SDL_GameControllerButton button);  // 0 when it has none
  static int androidAxisCode(SDL_GameControllerAxis axis);     // -1 when it has none

private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID instance;
    int playerIndex;
    uint32_t deviceHash;
    std::array<bool, 2> triggersHeld;  // as L2 and R2
  };

  void connect(int deviceIndex);
  void disconnect(SDL_JoystickID instance);
  void onButton(Pad& pad, SDL_GameControllerButton button, bool pressed);
  void onAxis(Pad& pad, SDL_GameControllerAxis axis, float value);
  Pad* find(SDL_JoystickID instance);
  int lowestFreePlayerIndex() const;

  GamepadDispatcher* gamepads_;
  std::vector<Pad> pads_;
  bool started_ = false;
};

}  // namespace eng
