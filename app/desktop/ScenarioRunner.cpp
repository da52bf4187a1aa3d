/*
 * Alternates between a Lua coroutine and the game. Each resume runs the scenario until it returns,
 * fails or yields; after a yield the requested frames are run one by one, then the coroutine is
 * resumed. Failures after loading pass through failed(), which adds the coroutine's traceback.
 */
#include "app/desktop/ScenarioRunner.h"

#include <fstream>
#include <iterator>

#include <lua.hpp>

#include "app/desktop/ScenarioDigest.h"
#include "scripting/KovoBindings.h"

namespace kovo {

ScenarioRunner::ScenarioRunner(std::string file, uint64_t frameLimit)
    : file_(std::move(file)), frameLimit_(frameLimit), api_(log_) {
  lua_State* state = host_.getLuaState();
  luaopen_Kovo(state);
  // Drops whatever opening the bindings left, so install starts on an empty stack.
  lua_settop(state, 0);
  api_.install(state);
}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::writeDigestTo(const std::string& path) {
  digest_ = ScenarioDigest::open(path);
  return digest_ != nullptr;
}

ScenarioResult ScenarioRunner::run(const FrameStep& runFrame) {
  lua_State* state = host_.getLuaState();
  lua_State* coroutine = lua_newthread(state);  // kept alive on the harness stack
  const int coroutineIndex = lua_gettop(state);
  std::string failure;
  // Nothing has run yet, so the message goes out without a traceback.
  if (!load(coroutine, failure)) return ScenarioResult::fail(file_, failure, 0);

  uint64_t frames = 0;
  for (;;) {
    // The first resume starts the loaded chunk; later ones return from the call that yielded.
    const int status = lua_resume(coroutine, 0);
    if (status == 0) return ScenarioResult::pass(file_, frames);
    if (status != LUA_YIELD) {
      // Strings and numbers convert to text; for an error value such as a table or nil the result
      // is null, and the message names its type instead.
      if (const char* message = lua_tostring(coroutine, -1)) return failed(coroutineIndex, message, frames);
      return failed(coroutineIndex,
                    whereInScenario(coroutine) + " (error object is a " + luaL_typename(coroutine, -1) + " value)",
                    frames);
    }
    const std::optional<uint64_t> requested = api_.takeRequestedFrames();
    if (!requested)
      return failed(coroutineIndex, whereInScenario(coroutine) + " yielded outside scenario.frames", frames);
    for (uint64_t i = 0; i < *requested; ++i) {
      // Checked before each frame: with a limit of 100, a scenario that returns after exactly 100
      // frames passes, and asking for a 101st fails.
      if (frames >= frameLimit_)
        return failed(coroutineIndex,
                      whereInScenario(coroutine) + " stopped at the frame limit of " + std::to_string(frameLimit_) +
                          " frames",
                      frames);
      if (!runFrame())
        return failed(coroutineIndex, whereInScenario(coroutine) + " the game stopped before the scenario ended",
                      frames);
      ++frames;
      // Recorded after the increment, so the first line is frame 1.
      if (digest_) digest_->record(frames);
    }
  }
}

bool ScenarioRunner::load(lua_State* coroutine, std::string& failure) const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    failure = "cannot read the scenario file '" + file_ + "'";
    return false;
  }
  const std::string code{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Named "@file" so Lua's messages and tracebacks say "file:line:".
  const std::string chunkName = "@" + file_;
  // luaL_loadbuffer would accept bytecode as well as source, so the signature is checked first.
  if (code.starts_with(LUA_SIGNATURE)) {
    failure = file_ + ": precompiled scenarios are not run";
    return false;
  }
  if (luaL_loadbuffer(coroutine, code.data(), code.size(), chunkName.c_str()) != 0) {
    failure = lua_tostring(coroutine, -1);
    return false;
  }
  return true;
}

std::string ScenarioRunner::whereInScenario(lua_State* coroutine) const {
  const std::string source = "@" + file_;
  lua_Debug frame;
  for (int level = 0; lua_getstack(coroutine, level, &frame); ++level) {
    lua_getinfo(coroutine, "Sl", &frame);
    // C functions report line -1 and wait_until's chunk has another source name, so both are
    // passed over until a line of the scenario itself is found. The full source is compared
    // because Lua's short form may be cut.
    if (frame.currentline > 0 && source == frame.source) return file_ + ":" + std::to_string(frame.currentline) + ":";
  }
  return file_ + ":";
}

std::string ScenarioRunner::traceback(int coroutineIndex, const std::string& message) {
  lua_State* state = host_.getLuaState();
  lua_getglobal(state, "debug");
  lua_getfield(state, -1, "traceback");
  lua_pushvalue(state, coroutineIndex);
  lua_pushlstring(state, message.data(), message.size());
  // The plain message remains the answer if debug.traceback fails or returns no text.
  std::string text = message;
  if (lua_pcall(state, 2, 1, 0) == 0 && lua_isstring(state, -1)) text = lua_tostring(state, -1);
  // Removes the debug table and the call's result but keeps the coroutine, which this stack slot
  // protects from collection.
  lua_settop(state, coroutineIndex);
  return text;
}

ScenarioResult ScenarioRunner::failed(int coroutineIndex, const std::string& message, uint64_t frames) {
  return ScenarioResult::fail(file_, traceback(coroutineIndex, message), frames);
}

}  // namespace kovo
