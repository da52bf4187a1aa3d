/*
 * Presses and releases keys by name on a KeyboardController and watches its two outputs: gamepad
 * messages, caught by a recorder, and the back key signal, caught by a counter. Tests read the
 * messages through sent(), which also empties the record, so each comparison covers only what
 * happened since the one before.
 */
#include <gtest/gtest.h>

#include "GamepadRecorder.h"
#include "engine/core/Ref.h"
#include "engine/input/GamepadDeviceHash.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/KeyboardController.h"
#include "engine/input/KeypadDispatcher.h"

namespace {

using Lines = std::vector<std::string>;

class BackKeyCounter : public eng::Ref {
public:
  void onBack() { ++count; }
  int count = 0;
};

class KeyboardControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    gamepads.addDelegate(&recorder);
    keypad.getBackKeySignal().connect(&backKeys, &BackKeyCounter::onBack);
  }
  // The recorded lines with the keyboard's hash replaced by "kb".
  Lines sent() {
    Lines lines;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%x", eng::kKeyboardDeviceHash);
    // The line is taken by value because replace() edits it in place. rfind picks the last match,
    // since the hash is the final field and its digits might also turn up earlier.
    for (std::string line : recorder.lines) lines.push_back(line.replace(line.rfind(hash), std::string(hash).size(), "kb"));
    recorder.lines.clear();
    return lines;
  }

  eng::GamepadDispatcher gamepads;
  eng::KeypadDispatcher keypad;
  GamepadRecorder recorder;
  BackKeyCounter backKeys;
  // Declared last, so the dispatchers it is given pointers to are built before it and destroyed
  // after it.
  eng::KeyboardController keyboard{&gamepads, &keypad};
};

TEST_F(KeyboardControllerTest, ButtonKeysSendAndroidCodesOnceAsPlayerZero) {
  struct Case {
    const char* key;
    int code;
  };
  const Case cases[] = {{"J", 96}, {"K", 99}, {"L", 97}, {"I", 100}, {"U", 102},
                        {"O", 103}, {"Return", 108}, {"Keypad Enter", 108}, {"Tab", 109}};
  // Four calls give two lines, as a second press or release changes nothing. "Return" and "Keypad
  // Enter" can share 108 because each is released before the next key.
  for (const Case& c : cases) {
    EXPECT_TRUE(keyboard.setKeyPressedByName(c.key, true)) << c.key;
    keyboard.setKeyPressedByName(c.key, true);  // held: nothing more
    keyboard.setKeyPressedByName(c.key, false);
    keyboard.setKeyPressedByName(c.key, false);
    const std::string code = std::to_string(c.code);
    EXPECT_EQ(sent(), (Lines{"btn 1 " + code + " 0 kb", "btn 0 " + code + " 0 kb"})) << c.key;
  }
}

TEST_F(KeyboardControllerTest, DirectionKeysDriveTheDpadAndTheLeftStick) {
  // Each new direction sends its D-pad button and then the whole stick; up is negative y.
  keyboard.setKeyPressedByName("Left", true);
  keyboard.setKeyPressedByName("A", true);  // same direction: nothing new
  keyboard.setKeyPressedByName("W", true);
  EXPECT_EQ(sent(), (Lines{"btn 1 21 0 kb", "axis 0 -1 0 0 kb", "btn 1 19 0 kb", "axis 0 -1 -1 0 kb"}));

  keyboard.setKeyPressedByName("Left", false);  // A still holds left
  // Down adds 1 to the -1 of W, so the stick's y returns to 0 while both D-pad buttons stay
  // pressed.
  keyboard.setKeyPressedByName("Down", true);   // up and down cancel on the stick
  EXPECT_EQ(sent(), (Lines{"btn 1 20 0 kb", "axis 0 -1 0 0 kb"}));

  // Directions are let go one at a time: left, up, down. Between the last two only down is held,
  // which is why y passes through 1 before it rests at 0.
  keyboard.releaseAllKeys();
  EXPECT_EQ(sent(), (Lines{"btn 0 21 0 kb", "axis 0 0 0 0 kb", "btn 0 19 0 kb", "axis 0 0 1 0 kb", "btn 0 20 0 kb",
                           "axis 0 0 0 0 kb"}));
}

TEST_F(KeyboardControllerTest, EscapeIsTheBackKeyNotAButton) {
  EXPECT_TRUE(keyboard.setKeyPressedByName("Escape", true));
  keyboard.setKeyPressedByName("Escape", false);
  // Press and release together signal once.
  EXPECT_EQ(backKeys.count, 1);
  EXPECT_TRUE(sent().empty());
}

TEST_F(KeyboardControllerTest, UnusedAndUnknownKeysAreNotTaken) {
  // False tells the caller that the key was not used.
  EXPECT_FALSE(keyboard.setKeyPressedByName("F5", true));
  EXPECT_FALSE(keyboard.setKeyPressedByName("no such key", true));
  EXPECT_FALSE(keyboard.setKeyPressedByName("", true));
  EXPECT_TRUE(sent().empty());
}

}  // namespace
