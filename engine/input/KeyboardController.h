#pragma once

#include <SDL_scancode.h>

#include <array>
#include <bitset>
#include <string>

namespace eng {

class GamepadDispatcher;
class KeypadDispatcher;

// The desktop keyboard as a gamepad: player 0, its own device hash
// (kKeyboardDeviceHash), Android key codes. Keys are physical positions
// (named as on a US layout):
//   arrows / W A S D  d-pad and left stick
//   J  A (light)    K  X (heavy)    L  B (jump)    I  Y
//   U  L1           O  R1           Enter  START   Tab  SELECT
//   Escape          the back key (KeypadDispatcher), not a gamepad button
// A key already down (auto-repeat) sends nothing more.
class KeyboardController {
public:
  KeyboardController();
  KeyboardController(GamepadDispatcher* gamepads, KeypadDispatcher* keypad);

  // True when the key belongs to the controller.
  bool setKeyPressed(SDL_Scancode key, bool pressed);
  // Names as SDL knows them ("J", "Left", "Return", "Escape"); false for
  // names it does not know and keys the controller does not use.
  bool setKeyPressedByName(const std::string& name, bool pressed);
  void releaseAllKeys();

private:
  enum Direction { Up, Down, Left, Right, DirectionCount };

  void changeDirection(Direction direction, bool pressed);
  void postStick();

  GamepadDispatcher* gamepads_;
  KeypadDispatcher* keypad_;
  std::bitset<SDL_NUM_SCANCODES> held_;
  std::array<int, DirectionCount> directionKeysHeld_{};
  float stickX_ = 0;
  float stickY_ = 0;
};

}  // namespace eng
