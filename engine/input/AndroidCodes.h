#pragma once

// Android's key and motion-axis codes. Gamepad messages carry these codes
// whatever the source (SDL controller, keyboard, an Android host), so mapping
// tables written for Android controllers apply unchanged.
namespace eng::android {

enum KeyCode : int {
  KEYCODE_BACK = 4,
  KEYCODE_DPAD_UP = 19,
  KEYCODE_DPAD_DOWN = 20,
  KEYCODE_DPAD_LEFT = 21,
  KEYCODE_DPAD_RIGHT = 22,
  KEYCODE_MENU = 82,
  KEYCODE_BUTTON_A = 96,
  KEYCODE_BUTTON_B = 97,
  KEYCODE_BUTTON_X = 99,
  KEYCODE_BUTTON_Y = 100,
  KEYCODE_BUTTON_L1 = 102,
  KEYCODE_BUTTON_R1 = 103,
  KEYCODE_BUTTON_L2 = 104,
  KEYCODE_BUTTON_R2 = 105,
  KEYCODE_BUTTON_THUMBL = 106,
  KEYCODE_BUTTON_THUMBR = 107,
  KEYCODE_BUTTON_START = 108,
  KEYCODE_BUTTON_SELECT = 109,
  KEYCODE_BUTTON_MODE = 110,
};

enum AxisCode : int {
  AXIS_X = 0,
  AXIS_Y = 1,
  AXIS_Z = 11,
  AXIS_RZ = 14,
  AXIS_HAT_X = 15,
  AXIS_HAT_Y = 16,
  AXIS_LTRIGGER = 17,
  AXIS_RTRIGGER = 18,
};

// Key actions of a button message.
enum KeyAction : int {
  ACTION_UP = 0,
  ACTION_DOWN = 1,
};

}  // namespace eng::android
