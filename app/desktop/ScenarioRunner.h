#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/ScenarioApi.h"
#include "app/desktop/ScenarioResult.h"
#include "engine/core/Log.h"
#include "engine/script/LuaHost.h"

struct lua_State;

namespace kovo {

class ScenarioDigest;

// Runs a scenario file as a coroutine in a harness state of its own (the
// whole script API plus `scenario`). Made before the game starts, so its log
// capture and the scenario see start-up; the game runs between the
// scenario's calls, one frame per step, until the file returns or fails or
// the frame limit is reached.
class ScenarioRunner {
public:
  static constexpr uint64_t kDefaultFrameLimit = 36000;
  // Runs one frame of the game; false when the game can run no more.
  using FrameStep = std::function<bool()>;

  ScenarioRunner(std::string file, uint64_t frameLimit);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Writes a digest line after every frame (ScenarioDigest); false when the
  // file cannot be written.
  bool writeDigestTo(const std::string& path);

  ScenarioResult run(const FrameStep& runFrame);

private:
  // Leaves the compiled file on the coroutine's stack; false with the
  // message in `failure`.
  bool load(lua_State* coroutine, std::string& failure) const;
  // "file:line:" of the innermost scenario line the coroutine is at.
  std::string whereInScenario(lua_State* coroutine) const;
  std::string traceback(int coroutineIndex, const std::string& message);
  ScenarioResult failed(int coroutineIndex, const std::string& message, uint64_t frames);

  std::string file_;
  uint64_t frameLimit_;
  eng::LogCapture log_;  // first: it records from before start-up
  ScenarioApi api_;
  eng::LuaHost host_;  // closed before api_ goes
  std::unique_ptr<ScenarioDigest> digest_;
};

}  // namespace kovo
