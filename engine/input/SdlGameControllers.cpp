/*
 * Opens and closes controllers as SDL reports them and forwards their buttons and axes to the
 * gamepad dispatcher. handleEvent is the entry point: a device-added event creates a Pad, later
 * events find that Pad by its joystick instance, and a device-removed event drops it. The Pad
 * supplies the player index and device hash sent with each message, and remembers whether its
 * triggers currently count as pressed buttons. start has to succeed first, as it brings up the SDL
 * subsystem these events come from.
 */
#include "engine/input/SdlGameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDeviceHash.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// A trigger becomes a pressed L2/R2 above the first value and released
// below the second, so a finger resting near the middle does not chatter.
constexpr float kTriggerPress = 0.6f;
constexpr float kTriggerRelease = 0.4f;
// Indexed by side, 0 for left and 1 for right, just like Pad::triggersHeld.
constexpr int kTriggerButtons[] = {android::KEYCODE_BUTTON_L2, android::KEYCODE_BUTTON_R2};
constexpr const char* kMappingsFile = "gamecontrollerdb.txt";

// The negative range is one step longer than the positive one: -32768 / 32767 falls just below -1
// and is clamped, while 32767 gives exactly 1.
float normalisedAxis(Sint16 value) { return std::clamp(value / 32767.0f, -1.0f, 1.0f); }

uint32_t hashOf(SDL_Joystick* joystick) {
  // A GUID is written as 32 hex digits, plus the terminating null.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
  return gamepadDeviceHash(guid);
}

}  // namespace

SdlGameControllers::SdlGameControllers() : SdlGameControllers(GamepadDispatcher::getInstance()) {}

SdlGameControllers::SdlGameControllers(GamepadDispatcher* gamepads) : gamepads_(gamepads) {}

// Each disconnect erases one pad, which ends the loop. Controllers must be closed before their
// subsystem quits, and the dispatcher must still exist because disconnect calls it.
SdlGameControllers::~SdlGameControllers() {
  while (!pads_.empty()) disconnect(pads_.back().instance);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Can be called again: started_ keeps the subsystem from being initialised twice, so the single
// quit in the destructor balances it, while the mappings are read anew. A missing or unreadable
// mappings file does not make it fail; only the subsystem does.
bool SdlGameControllers::start() {
  if (!started_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      KOVO_LOG("Gamepad: no controller support (%s)", SDL_GetError());
      return false;
    }
    started_ = true;
  }
  const std::string mappings = FileUtils::getInstance().fullPathForFilename(kMappingsFile);
  if (!mappings.empty() && SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0)
    KOVO_LOG("%s: cannot read controller mappings (%s)", kMappingsFile, SDL_GetError());
  return true;
}

bool SdlGameControllers::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    // In an added event `which` is a device index, but in a removed event, as in button and axis
    // events, it is a joystick instance id. The two must not be mixed up.
    case SDL_CONTROLLERDEVICEADDED: connect(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: disconnect(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = find(event.cbutton.which))
        onButton(*pad, static_cast<SDL_GameControllerButton>(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
      // Counts as handled even when no open pad matches the instance.
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = find(event.caxis.which))
        onAxis(*pad, static_cast<SDL_GameControllerAxis>(event.caxis.axis), normalisedAxis(event.caxis.value));
      return true;
    default: return false;
  }
}

int SdlGameControllers::androidKeyCode(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return android::KEYCODE_BUTTON_A;
    case SDL_CONTROLLER_BUTTON_B: return android::KEYCODE_BUTTON_B;
    case SDL_CONTROLLER_BUTTON_X: return android::KEYCODE_BUTTON_X;
    case SDL_CONTROLLER_BUTTON_Y: return android::KEYCODE_BUTTON_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return android::KEYCODE_BUTTON_SELECT;
    case SDL_CONTROLLER_BUTTON_GUIDE: return android::KEYCODE_BUTTON_MODE;
    case SDL_CONTROLLER_BUTTON_START: return android::KEYCODE_BUTTON_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return android::KEYCODE_BUTTON_THUMBL;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return android::KEYCODE_BUTTON_THUMBR;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return android::KEYCODE_BUTTON_L1;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return android::KEYCODE_BUTTON_R1;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return android::KEYCODE_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return android::KEYCODE_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return android::KEYCODE_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return android::KEYCODE_DPAD_RIGHT;
    default: return 0;
  }
}

// The "none" value is -1 rather than 0 because Android's AXIS_X is itself 0.
int SdlGameControllers::androidAxisCode(SDL_GameControllerAxis axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return android::AXIS_X;
    case SDL_CONTROLLER_AXIS_LEFTY: return android::AXIS_Y;
    case SDL_CONTROLLER_AXIS_RIGHTX: return android::AXIS_Z;
    case SDL_CONTROLLER_AXIS_RIGHTY: return android::AXIS_RZ;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return android::AXIS_LTRIGGER;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return android::AXIS_RTRIGGER;
    default: return -1;
  }
}

void SdlGameControllers::connect(int deviceIndex) {
  if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // already open
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    KOVO_LOG("Gamepad: cannot open controller %d (%s)", deviceIndex, SDL_GetError());
    return;
  }
  SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
  // The player index is chosen before this pad joins pads_, so the search sees only the other
  // controllers.
  Pad pad{controller, SDL_JoystickInstanceID(joystick), lowestFreePlayerIndex(), hashOf(joystick), {}};
  SDL_GameControllerSetPlayerIndex(controller, pad.playerIndex);
  // SDL may have no name for the controller and return null, hence the fallback in the log line.
  const char* name = SDL_GameControllerName(controller);
  KOVO_LOG("Gamepad: %s is player %d, device hash %x", name ? name : "controller", pad.playerIndex, pad.deviceHash);
  pads_.push_back(pad);
}

void SdlGameControllers::disconnect(SDL_JoystickID instance) {
  Pad* pad = find(instance);
  if (!pad) return;
  // The index becomes free for the next controller, so the stored axis values filed under it are
  // dropped first. `pad` points into pads_ and is not valid after the erase, which therefore comes
  // last.
  gamepads_->forgetDevice(pad->playerIndex, pad->deviceHash);
  SDL_GameControllerClose(pad->controller);
  KOVO_LOG("Gamepad: player %d disconnected", pad->playerIndex);
  pads_.erase(pads_.begin() + (pad - pads_.data()));
}

void SdlGameControllers::onButton(Pad& pad, SDL_GameControllerButton button, bool pressed) {
  const int code = androidKeyCode(button);
  if (code != 0) gamepads_->postButton(pad.playerIndex, code, pressed, pad.deviceHash);
}

void SdlGameControllers::onAxis(Pad& pad, SDL_GameControllerAxis axis, float value) {
  const int code = androidAxisCode(axis);
  if (code < 0) return;
  gamepads_->postAxis(pad.playerIndex, code, value, pad.deviceHash);
  const bool isTrigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  if (!isTrigger) return;
  const size_t side = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
  bool& held = pad.triggersHeld[side];
  // Pulling a trigger through 0.5, 0.7, 0.5, 0.3 presses at 0.7, stays held at the second 0.5 and
  // releases at 0.3. Both comparisons are strict, so exactly 0.6 does not press and exactly 0.4
  // does not release.
  if (held ? value < kTriggerRelease : value > kTriggerPress) {
    held = !held;
    gamepads_->postButton(pad.playerIndex, kTriggerButtons[side], held, pad.deviceHash);
  }
}

// The pointer leads into pads_ and holds only until a controller connects or disconnects.
SdlGameControllers::Pad* SdlGameControllers::find(SDL_JoystickID instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instance](const Pad& p) { return p.instance == instance; });
  return it == pads_.end() ? nullptr : &*it;
}

int SdlGameControllers::getPlayerIndex(SDL_JoystickID instance) const {
  for (const Pad& pad : pads_)
    if (pad.instance == instance) return pad.playerIndex;
  return -1;
}

// Fills gaps before growing: with players 0 and 2 connected the next is 1. Players already
// connected keep their index when another leaves.
int SdlGameControllers::lowestFreePlayerIndex() const {
  for (int index = 0;; ++index)
    if (std::none_of(pads_.begin(), pads_.end(), [index](const Pad& p) { return p.playerIndex == index; }))
      return index;
}

}  // namespace eng
