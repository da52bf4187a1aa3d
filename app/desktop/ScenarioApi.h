#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/KeyboardController.h"

struct lua_State;

namespace eng {
class LogCapture;
class OffscreenTarget;
}  // namespace eng

namespace kovo {

// The global table `scenario` of a harness state. Input goes through the
// engine's own dispatchers (touch, gamepad, the desktop keyboard), so a
// scenario plays as a player does; `frames` and `wait_until` hand control
// back to the game by yielding the scenario's coroutine.
class ScenarioApi {
public:
  explicit ScenarioApi(const eng::LogCapture& log);
  ~ScenarioApi();
  ScenarioApi(const ScenarioApi&) = delete;
  ScenarioApi& operator=(const ScenarioApi&) = delete;

  // Sets the global `scenario`; the state must be closed before this goes.
  void install(lua_State* state);

  // The frames asked for by the last yield through `frames`, once; empty
  // when the scenario yielded some other way.
  std::optional<uint64_t> takeRequestedFrames();

private:
  static ScenarioApi& self(lua_State* state);
  static int frames(lua_State* state);
  static int touch(lua_State* state);
  static int gamepadButton(lua_State* state);
  static int gamepadAxis(lua_State* state);
  static int key(lua_State* state);
  static int screenshot(lua_State* state);
  static int log(lua_State* state);
  static int levelEval(lua_State* state);
  static int fail(lua_State* state);

  bool saveScreenshot(const std::string& path);

  const eng::LogCapture& log_;
  eng::KeyboardController keyboard_;
  std::unique_ptr<eng::OffscreenTarget> screenshotTarget_;  // made at the first screenshot
  std::optional<uint64_t> requestedFrames_;
};

}  // namespace kovo
