/*
 * Turns key changes into gamepad buttons, left-stick axes and the back key. Presses and releases
 * both pass through setKeyPressed, which looks up the key's role, drops a change that held_
 * already reflects and sends the rest on. Direction keys first go through a count per direction,
 * since two keys feed each one, and both the d-pad button and the stick are derived from those
 * counts. A release has to arrive here like a press, or the key stays held.
 */
#include "engine/input/KeyboardController.h"

#include <SDL_keyboard.h>

#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDeviceHash.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/KeypadDispatcher.h"

namespace eng {

namespace {

enum class Role { None, Button, Direction, Back };

struct KeyRole {
  Role role = Role::None;
  int value = 0;  // the key code of a button, the direction of a direction key
};

// Indexed by Direction, so the order must stay Up, Down, Left, Right; the values 0 to 3 in roleOf
// follow the same order.
constexpr int kDirectionCodes[] = {android::KEYCODE_DPAD_UP, android::KEYCODE_DPAD_DOWN, android::KEYCODE_DPAD_LEFT,
                                   android::KEYCODE_DPAD_RIGHT};

KeyRole roleOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP: case SDL_SCANCODE_W: return {Role::Direction, 0};
    case SDL_SCANCODE_DOWN: case SDL_SCANCODE_S: return {Role::Direction, 1};
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: return {Role::Direction, 2};
    case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: return {Role::Direction, 3};
    case SDL_SCANCODE_J: return {Role::Button, android::KEYCODE_BUTTON_A};
    case SDL_SCANCODE_K: return {Role::Button, android::KEYCODE_BUTTON_X};
    case SDL_SCANCODE_L: return {Role::Button, android::KEYCODE_BUTTON_B};
    case SDL_SCANCODE_I: return {Role::Button, android::KEYCODE_BUTTON_Y};
    case SDL_SCANCODE_U: return {Role::Button, android::KEYCODE_BUTTON_L1};
    case SDL_SCANCODE_O: return {Role::Button, android::KEYCODE_BUTTON_R1};
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return {Role::Button, android::KEYCODE_BUTTON_START};
    case SDL_SCANCODE_TAB: return {Role::Button, android::KEYCODE_BUTTON_SELECT};
    case SDL_SCANCODE_ESCAPE: return {Role::Back, 0};
    default: return {};
  }
}

}  // namespace

KeyboardController::KeyboardController()
    : KeyboardController(GamepadDispatcher::getInstance(), KeypadDispatcher::getInstance()) {}

KeyboardController::KeyboardController(GamepadDispatcher* gamepads, KeypadDispatcher* keypad)
    : gamepads_(gamepads), keypad_(keypad) {}

// Returns true for a mapped key even when nothing is sent, so the caller still sees the key as
// used. Unmapped keys leave before held_ is touched.
bool KeyboardController::setKeyPressed(SDL_Scancode key, bool pressed) {
  const KeyRole role = roleOf(key);
  if (role.role == Role::None) return false;
  if (held_.test(key) == pressed) return true;  // repeat, or a release we never saw pressed
  held_.set(key, pressed);
  switch (role.role) {
    case Role::Button: gamepads_->postButton(kKeyboardPlayerIndex, role.value, pressed, kKeyboardDeviceHash); break;
    case Role::Direction: changeDirection(static_cast<Direction>(role.value), pressed); break;
    case Role::Back: if (pressed) keypad_->dispatchBackKey(); break;
    case Role::None: break;
  }
  return true;
}

bool KeyboardController::setKeyPressedByName(const std::string& name, bool pressed) {
  const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
  return key != SDL_SCANCODE_UNKNOWN && setKeyPressed(key, pressed);
}

// Goes through setKeyPressed so that the direction counts, d-pad buttons and stick return to rest
// together with held_.
void KeyboardController::releaseAllKeys() {
  for (size_t key = 0; key < held_.size(); ++key)
    if (held_.test(key)) setKeyPressed(static_cast<SDL_Scancode>(key), false);
}

void KeyboardController::changeDirection(Direction direction, bool pressed) {
  // Two keys share each direction: the d-pad button follows the first down and the last up.
  int& held = directionKeysHeld_[direction];
  held += pressed ? 1 : -1;
  // Pressing Up and then W takes the count to 1 and 2, and only the 1 posts a press; releasing
  // both takes it to 1 and 0, and only the 0 posts a release.
  if (held == (pressed ? 1 : 0))
    gamepads_->postButton(kKeyboardPlayerIndex, kDirectionCodes[direction], pressed, kKeyboardDeviceHash);
  postStick();
}

void KeyboardController::postStick() {
  auto axis = [this](Direction negative, Direction positive) {
    // Opposite directions cancel out: Left and Right together give 1 - 1 = 0, Left alone gives 0 -
    // 1 = -1.
    return static_cast<float>((directionKeysHeld_[positive] > 0) - (directionKeysHeld_[negative] > 0));
  };
  const float x = axis(Left, Right), y = axis(Up, Down);  // y grows downwards, as on a controller
  // Only an axis that changed is posted, and its new value is stored in the same expression; W
  // pressed while Up is held posts nothing.
  if (x != stickX_) gamepads_->postAxis(kKeyboardPlayerIndex, android::AXIS_X, stickX_ = x, kKeyboardDeviceHash);
  if (y != stickY_) gamepads_->postAxis(kKeyboardPlayerIndex, android::AXIS_Y, stickY_ = y, kKeyboardDeviceHash);
}

}  // namespace eng
