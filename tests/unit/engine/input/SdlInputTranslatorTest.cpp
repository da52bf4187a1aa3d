/*
 * Feeds SDL events to a translator and checks the touches and gamepad messages that come out.
 * Mouse, finger and key events are built by hand and passed straight to handleEvent(), while
 * controller events come from SDL's own queue, driven by virtual joysticks and drained by pump().
 * SDL and its window are shared by the whole suite; the dispatchers, the recorders and the
 * translator are new for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "GamepadRecorder.h"
#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDeviceHash.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using Lines = std::vector<std::string>;

// Claims every touch and writes "<phase> <id> <x>,<y>" in screen points.
class TouchJournal : public eng::TouchDelegate {
public:
  // Claiming the touch is what lets its later phases reach this delegate.
  bool onTouchBegan(eng::Touch* t) override { return note("began", t); }
  void onTouchMoved(eng::Touch* t) override { note("moved", t); }
  void onTouchEnded(eng::Touch* t) override { note("ended", t); }

  Lines lines;

private:
  bool note(const char* phase, eng::Touch* t) {
    // View coordinates are the ones handed in, with y down, so the expected numbers match the
    // events. The casts below cut off fractions.
    const eng::Point p = t->getLocationInView();
    lines.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " + std::to_string(int(p.x)) + "," +
                    std::to_string(int(p.y)));
    return true;
  }
};

// SDL's dummy video and joystick drivers: a 200 x 100 window and virtual controllers.
class SdlInputTranslatorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Must come before SDL_Init, which picks the video driver. The hint likewise has to be in
    // place before input is read.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The hidden window never has focus; SDL would drop controller input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  static void TearDownTestSuite() {
    // The window goes before SDL_Quit, which shuts down the video system it belongs to.
    SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void SetUp() override {
    touches.addTargetedDelegate(&journal, 0, true);
    gamepads.addDelegate(&recorder);
  }

  // The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL
  // makes up from touches.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // x and y are fractions of the window from 0 to 1, so windowID is needed to turn them into
  // points.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window);
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  // Feeds every pending SDL event to the translator.
  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translator.handleEvent(event);
  }

  // Static because SetUpTestSuite runs without a fixture object.
  static SDL_Window* window;
  eng::TouchDispatcher touches;
  eng::GamepadDispatcher gamepads;
  eng::KeypadDispatcher keypad;
  TouchJournal journal;
  GamepadRecorder recorder;
  // Declared last, so it is destroyed before the dispatchers it points to.
  eng::SdlInputTranslator translator{&touches, &gamepads, &keypad};
};

SDL_Window* SdlInputTranslatorTest::window = nullptr;

TEST_F(SdlInputTranslatorTest, LeftMouseButtonIsTouchZero) {
  translator.handleEvent(mouseMotion(1, 1));  // no button held
  translator.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  translator.handleEvent(mouseMotion(15, 25));
  // Another button neither begins a touch nor disturbs the one in progress.
  translator.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT));
  translator.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 16, 26));
  // The touch has already ended, so a second release adds no line.
  translator.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 16, 26));
  // A press that SDL derived from a finger is dropped; otherwise one finger would make two
  // touches.
  translator.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(journal.lines, (Lines{"began 0 10,20", "moved 0 15,25", "ended 0 16,26"}));
}

TEST_F(SdlInputTranslatorTest, FingersAreTouchesScaledToTheWindow) {
  // On the 200 x 100 window this is (0.5 * 200, 0.25 * 100) = (100, 25). SDL's finger ids can be
  // any number, so they are mapped to small ones from 1 up, as 0 is the mouse.
  translator.handleEvent(finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
  translator.handleEvent(finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
  translator.handleEvent(finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f));
  translator.handleEvent(finger(SDL_FINGERUP, 900, 0.75f, 0.5f));
  translator.handleEvent(finger(SDL_FINGERMOTION, 900, 0, 0));  // lifted
  // Id 2 is still down, so the lowest free id is 1, and (1, 1) is the far corner, (200, 100).
  translator.handleEvent(finger(SDL_FINGERDOWN, 7, 1, 1));      // takes the freed id
  SDL_Event fromMouse = finger(SDL_FINGERDOWN, 8, 0, 0);
  // The reverse of the mouse case: a finger event made from the mouse is ignored.
  fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  translator.handleEvent(fromMouse);
  EXPECT_EQ(journal.lines,
            (Lines{"began 1 100,25", "began 2 20,10", "moved 1 150,50", "ended 1 150,50", "began 1 200,100"}));
}

TEST_F(SdlInputTranslatorTest, FingersFollowTheRenderersLogicalSize) {
  SDL_Window* scaled = SDL_CreateWindow("scaled", 0, 0, 800, 400, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = SDL_CreateRenderer(scaled, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // The touch must come out in logical units, (0.5 * 480, 0.25 * 320) = (240, 80), and not as
  // (400, 100) in window pixels.
  SDL_RenderSetLogicalSize(renderer, 480, 320);
  SDL_Event down = finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  down.tfinger.windowID = SDL_GetWindowID(scaled);
  translator.handleEvent(down);
  EXPECT_EQ(journal.lines, Lines{"began 1 240,80"});
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(scaled);
}

TEST_F(SdlInputTranslatorTest, KeysBecomeTheVirtualControllerWithoutRepeats) {
  EXPECT_TRUE(translator.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_J)));
  // A repeat is refused by its flag, so a held key sends one press.
  EXPECT_FALSE(translator.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_J, 1)));
  EXPECT_TRUE(translator.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_J)));
  EXPECT_FALSE(translator.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_F1)));
  ASSERT_EQ(recorder.lines.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the hash at the end of the line out of
  // the comparison.
  EXPECT_EQ(recorder.lines[0].rfind("btn 1 96 0 ", 0), 0u) << recorder.lines[0];
  EXPECT_EQ(recorder.lines[1].rfind("btn 0 96 0 ", 0), 0u) << recorder.lines[1];
}

TEST_F(SdlInputTranslatorTest, ControllersSendAndroidCodesWithPlayerIndexAndModelHash) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(translator.startControllers());
  pump();
  ASSERT_EQ(translator.getControllers().getControllerCount(), 1u);
  // SDL finds a joystick by instance id only while it is open, so a non-null result shows that the
  // translator opened it.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  // A GUID is written as 32 hexadecimal digits and a terminating null.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
  char hash[16];
  std::snprintf(hash, sizeof hash, "%x", eng::gamepadDeviceHash(guid));
  // Whatever opening the controller sent is dropped before the inputs under test.
  recorder.lines.clear();

  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1), 0) << SDL_GetError();
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 0);
  // Turns the values set above into queued events for pump() to deliver.
  SDL_JoystickUpdate();
  pump();
  const std::string h = hash;
  // SDL decides the order of one update's events.
  EXPECT_THAT(recorder.lines, ::testing::UnorderedElementsAre("btn 1 96 0 " + h, "axis 0 1 0 0 " + h,
                                                             "axis 17 0 1 0 " + h, "btn 1 105 0 " + h));

  recorder.lines.clear();
  // Detached with everything still held: the button, both axes and the trigger's own button must
  // each return to rest, or a game would see them stuck.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  pump();
  EXPECT_EQ(translator.getControllers().getControllerCount(), 0u);
  EXPECT_THAT(recorder.lines, ::testing::UnorderedElementsAre("btn 0 96 0 " + h, "axis 0 0 0 0 " + h,
                                                             "axis 17 0 0 0 " + h, "btn 0 105 0 " + h));
}

TEST_F(SdlInputTranslatorTest, TriggersPressL2AndR2WithHysteresis) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(translator.startControllers());
  pump();
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  struct Step {
    // How far the trigger is pulled, from 0 to 1. It is spread over the signed 16-bit range: 0.65
    // becomes 0.65 * 65535 - 32768, cut to 9829.
    float trigger;
    const char* l2;  // the L2 message the step sends, if any
  };
  // The press and release levels lie apart. 0.55 is too little to press, yet 0.5 is enough to keep
  // it pressed after 0.65; 0.35 releases it, and 0.45 does not press it again. A trigger resting
  // near one level therefore cannot flicker.
  const Step steps[] = {{0.1f, nullptr}, {0.55f, nullptr}, {0.65f, "btn 1 104"}, {0.5f, nullptr},
                        {0.35f, "btn 0 104"}, {0.45f, nullptr}, {0.62f, "btn 1 104"}};
  for (const Step& step : steps) {
    recorder.lines.clear();
    // A virtual controller's trigger spans the whole raw axis range.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Sint16(step.trigger * 65535 - 32768));
    SDL_JoystickUpdate();
    pump();
    Lines buttons;
    // Axis lines are skipped. The search for " 0 " starts at 6, past the down/up digit, so "btn 0
    // 104 0 ..." is cut to "btn 0 104" and not at its first zero.
    for (const std::string& line : recorder.lines)
      if (line.rfind("btn", 0) == 0) buttons.push_back(line.substr(0, line.find(" 0 ", 6)));
    EXPECT_EQ(buttons, step.l2 ? Lines{step.l2} : Lines{}) << step.trigger;
  }
  SDL_JoystickDetachVirtual(device);
  // Lets the translator handle the removal while the trigger is still down, and leaves no virtual
  // device for later tests.
  pump();
}

TEST(SdlGameControllerCodes, ButtonsAndAxesMapToAndroidCodes) {
  using eng::SdlGameControllers;
  namespace android = eng::android;
  EXPECT_EQ(SdlGameControllers::androidKeyCode(SDL_CONTROLLER_BUTTON_B), android::KEYCODE_BUTTON_B);
  EXPECT_EQ(SdlGameControllers::androidKeyCode(SDL_CONTROLLER_BUTTON_BACK), android::KEYCODE_BUTTON_SELECT);
  EXPECT_EQ(SdlGameControllers::androidKeyCode(SDL_CONTROLLER_BUTTON_DPAD_LEFT), android::KEYCODE_DPAD_LEFT);
  // A button without a counterpart gives 0.
  EXPECT_EQ(SdlGameControllers::androidKeyCode(SDL_CONTROLLER_BUTTON_MISC1), 0);
  EXPECT_EQ(SdlGameControllers::androidAxisCode(SDL_CONTROLLER_AXIS_RIGHTY), android::AXIS_RZ);
  // Here the answer for no counterpart is -1, because 0 is a real axis code, that of the left
  // stick.
  EXPECT_EQ(SdlGameControllers::androidAxisCode(SDL_CONTROLLER_AXIS_INVALID), -1);
}

}  // namespace
