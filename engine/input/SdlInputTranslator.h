#pragma once

#include <SDL_events.h>

#include <utility>
#include <vector>

#include "engine/input/KeyboardController.h"
#include "engine/input/SdlGameControllers.h"

namespace eng {

class TouchDispatcher;

// Turns SDL events into the engine's input: the left mouse button is touch
// 0, fingers are touches 1, 2, ... (scaled to the window), game controllers
// and the keyboard become gamepad messages, Escape the back key. Screen
// points are the window's game-sized coordinates (origin top left; the
// window's logical size when it has one); the touch dispatcher turns them
// into world points. Main thread.
class SdlInputTranslator {
public:
  SdlInputTranslator();
  SdlInputTranslator(TouchDispatcher* touches, GamepadDispatcher* gamepads, KeypadDispatcher* keypad);

  // Starts controller support (SdlGameControllers::start).
  bool startControllers();
  // True when the event was input and went to a dispatcher.
  bool handleEvent(const SDL_Event& event);

  KeyboardController& getKeyboard() { return keyboard_; }
  SdlGameControllers& getControllers() { return controllers_; }

private:
  bool handleMouseButton(const SDL_MouseButtonEvent& event);
  bool handleMouseMotion(const SDL_MouseMotionEvent& event);
  bool handleFinger(const SDL_TouchFingerEvent& event);
  int touchIdOf(SDL_FingerID finger, bool assign);

  TouchDispatcher* touches_;
  KeyboardController keyboard_;
  SdlGameControllers controllers_;
  bool mouseDown_ = false;
  std::vector<std::pair<SDL_FingerID, int>> fingers_;  // finger -> touch id
};

}  // namespace eng
