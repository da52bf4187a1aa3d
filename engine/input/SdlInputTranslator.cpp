/*
 * Sorts SDL events by type and passes them on as touches, key changes or controller events. The
 * left mouse button and the fingers share one set of touch ids, so each finger gets a number from
 * touchIdOf when it lands and keeps it until it lifts. mouseDown_ and fingers_ carry that state
 * between events, which is why motion without a preceding press or landing is dropped. Keys go to
 * keyboard_, and whatever is left goes to controllers_.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/GamepadDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

namespace {

// Finger ids start one above this, so a finger cannot take the mouse's id.
constexpr int kMouseTouchId = 0;

// Falls back to the window under the mouse when the event's id matches none; the result can still
// be null.
SDL_Window* windowOf(Uint32 windowId) {
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) return window;
  return SDL_GetMouseFocus();
}

// The area finger positions are fractions of: with a logical renderer size
// SDL reports them relative to that (as it does mouse positions).
Size fingerArea(SDL_Window* window) {
  // The logical size stays 0 x 0 when there is no renderer or none was set. The window size then
  // steps in, as a zero area would put every finger at the origin.
  int width = 0, height = 0;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_RenderGetLogicalSize(renderer, &width, &height);
  if (width == 0 || height == 0) SDL_GetWindowSize(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

SdlInputTranslator::SdlInputTranslator()
    : SdlInputTranslator(TouchDispatcher::getInstance(), GamepadDispatcher::getInstance(),
                         KeypadDispatcher::getInstance()) {}

SdlInputTranslator::SdlInputTranslator(TouchDispatcher* touches, GamepadDispatcher* gamepads, KeypadDispatcher* keypad)
    : touches_(touches), keyboard_(gamepads, keypad), controllers_(gamepads) {}

bool SdlInputTranslator::startControllers() { return controllers_.start(); }

bool SdlInputTranslator::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handleMouseButton(event.button);
    case SDL_MOUSEMOTION: return handleMouseMotion(event.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return handleFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is reported as not handled, unlike a first press of a mapped key.
      return event.key.repeat == 0 && keyboard_.setKeyPressed(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    default: return controllers_.handleEvent(event);
  }
}

bool SdlInputTranslator::handleMouseButton(const SDL_MouseButtonEvent& event) {
  // Mouse events SDL makes up from fingers would count every touch twice.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return false;
  const Point point(static_cast<float>(event.x), static_cast<float>(event.y));
  const bool down = event.state == SDL_PRESSED;
  // Drops a second press and a release whose press was not seen, so began and ended alternate.
  if (down == mouseDown_) return false;
  mouseDown_ = down;
  if (down)
    touches_->touchesBegan(kMouseTouchId, point);
  else
    touches_->touchesEnded(kMouseTouchId, point);
  return true;
}

bool SdlInputTranslator::handleMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
  touches_->touchesMoved(kMouseTouchId, Point(static_cast<float>(event.x), static_cast<float>(event.y)));
  return true;
}

bool SdlInputTranslator::handleFinger(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return false;  // made up from the mouse, already touch 0
  SDL_Window* window = windowOf(event.windowID);
  if (!window) return false;
  const Size area = fingerArea(window);
  // A finger at 0.5, 0.25 in an 800 x 600 area lands at 400, 150.
  const Point point(event.x * area.width, event.y * area.height);
  // Only a landing finger may get a new id; motion or lifting of an unknown finger yields -1 and
  // is ignored.
  const int id = touchIdOf(event.fingerId, event.type == SDL_FINGERDOWN);
  if (id < 0) return false;
  switch (event.type) {
    case SDL_FINGERDOWN: touches_->touchesBegan(id, point); break;
    case SDL_FINGERMOTION: touches_->touchesMoved(id, point); break;
    default:
      touches_->touchesEnded(id, point);
      // The id is given up after the end was delivered, so it stays reserved while delegates hear
      // of it.
      std::erase_if(fingers_, [&](const auto& entry) { return entry.first == event.fingerId; });
      break;
  }
  return true;
}

int SdlInputTranslator::touchIdOf(SDL_FingerID finger, bool assign) {
  auto known = std::find_if(fingers_.begin(), fingers_.end(), [finger](const auto& e) { return e.first == finger; });
  if (known != fingers_.end()) return known->second;
  if (!assign) return -1;
  // Takes the lowest unused id: with fingers 1 and 3 down the next one is 2.
  int id = kMouseTouchId + 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& e) { return e.second == id; })) ++id;
  fingers_.emplace_back(finger, id);
  return id;
}

}  // namespace eng
