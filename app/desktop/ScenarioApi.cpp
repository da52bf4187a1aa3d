/*
 * Gives a Lua scenario its controls over the game and carries values between two separate Lua
 * states. The table's entries are static C functions with the ScenarioApi as an upvalue, so those
 * that need its keyboard, log, screenshot target or frame request can reach it. `frames` stores a
 * count and yields; whoever resumed the coroutine collects that count with takeRequestedFrames
 * before resuming again. `level_eval` runs code in the game's own state and copies the results
 * across, because unrelated states cannot share values.
 */
#include "app/desktop/ScenarioApi.h"

#include <lua.hpp>

#include "core/KovoGameManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "scripting/KovoScriptEngine.h"

// Lua errors unwind with longjmp: the functions below hold no C++ object
// with a destructor across a call that may raise one.

namespace kovo {

namespace {

// Written in Lua so the condition runs inside the scenario's coroutine and
// its errors carry the scenario's own line.
constexpr const char* kLuaPart = R"lua(
local scenario = ...

function scenario.wait_until(condition, max_frames)
  if type(condition) ~= "function" then
    error("wait_until: the condition must be a function", 2)
  end
  max_frames = max_frames or 600
  local waited = 0
  while not condition() do
    if waited >= max_frames then
      error(string.format("wait_until: condition still false after %d frames", max_frames), 2)
    end
    scenario.frames(1)
    waited = waited + 1
  end
  return waited
end
)lua";

// Tables nested deeper than this come back as the text "table".
constexpr int kMaxCopiedTableDepth = 8;

// Pushes onto `to` a copy of the value at `index` of `from`: nil, booleans,
// numbers, strings and tables of them; anything else as its type name.
void copyValue(lua_State* from, int index, lua_State* to, int depth) {
  // Three slots hold the table being built plus one key and its value. Each nesting level keeps
  // its own table on the stack, so every recursive call asks again.
  luaL_checkstack(to, 3, "level_eval: results too deep");
  switch (lua_type(from, index)) {
    case LUA_TNIL:
      lua_pushnil(to);
      return;
    case LUA_TBOOLEAN:
      lua_pushboolean(to, lua_toboolean(from, index));
      return;
    case LUA_TNUMBER:
      lua_pushnumber(to, lua_tonumber(from, index));
      return;
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(from, index, &length);
      lua_pushlstring(to, text, length);
      return;
    }
    case LUA_TTABLE:
      // Results start at depth 0, so tables at depths 0 to 7 are copied and one at depth 8 becomes
      // text. This limit is also what ends the copy of a table that contains itself.
      if (depth < kMaxCopiedTableDepth) {
        // The pushes below would shift a negative index, so it is made absolute first: with 5
        // values on the stack, -1 becomes 5.
        const int table = index < 0 ? lua_gettop(from) + index + 1 : index;
        lua_checkstack(from, 2);
        lua_newtable(to);
        lua_pushnil(from);
        while (lua_next(from, table) != 0) {
          // Keys are converted like values, so function keys all turn into the text "function" and
          // the last one visited overwrites the others.
          copyValue(from, -2, to, depth + 1);
          copyValue(from, -1, to, depth + 1);
          if (lua_isnil(to, -2))
            lua_pop(to, 2);
          else
            lua_rawset(to, -3);
          // Only the value is popped; lua_next needs the key on top to find the next pair.
          lua_pop(from, 1);
        }
        return;
      }
      break;
    default:
      break;
  }
  lua_pushstring(to, luaL_typename(from, index));
}

// Runs code in the level's state and copies its results onto the harness
// stack; on failure pushes the message there instead and returns -1.
int runInLevelState(lua_State* harness, const char* code, size_t length) {
  KovoGameManager* game = KovoGameManager::getSharedKovoGameManager();
  KovoScriptEngine* engine = game ? game->getScriptEngine() : nullptr;
  if (!engine) {
    lua_pushliteral(harness, "there is no level script state yet");
    return -1;
  }
  lua_State* level = engine->getLuaEngine()->getLuaState();
  // The level's stack may already hold values, so results are counted from this mark and each exit
  // below restores it.
  const int base = lua_gettop(level);
  // Loading and calling both leave a single message on the stack when they fail, so one branch
  // serves both. The protected call keeps an error in the level's state from unwinding through the
  // harness.
  if (luaL_loadbuffer(level, code, length, "=level_eval") != 0 || lua_pcall(level, 0, LUA_MULTRET, 0) != 0) {
    const char* message = lua_tostring(level, -1);
    lua_pushstring(harness, message ? message : "error object is not a string");
    lua_settop(level, base);
    return -1;
  }
  // LUA_MULTRET keeps every result: with base 2 and a top of 5 there are 3, at indices 3 to 5.
  // Code that returns nothing gives 0, which is distinct from the -1 of a failure.
  const int results = lua_gettop(level) - base;
  if (!lua_checkstack(harness, results)) {
    lua_settop(level, base);
    lua_pushliteral(harness, "too many results");
    return -1;
  }
  for (int i = 1; i <= results; ++i) copyValue(level, base + i, harness, 0);
  lua_settop(level, base);
  return results;
}

uint32_t optionalDeviceHash(lua_State* state, int index) {
  // Going through a signed 64-bit integer makes negative numbers wrap, so -1 becomes 4294967295;
  // converting a negative floating-point number straight to an unsigned type is undefined. A
  // missing argument gives 0.
  return static_cast<uint32_t>(static_cast<int64_t>(luaL_optnumber(state, index, 0)));
}

}  // namespace

ScenarioApi::ScenarioApi(const eng::LogCapture& log) : log_(log) {}

ScenarioApi::~ScenarioApi() = default;

void ScenarioApi::install(lua_State* state) {
  const luaL_Reg functions[] = {
      {"frames", &ScenarioApi::frames},
      {"touch", &ScenarioApi::touch},
      {"gamepad_button", &ScenarioApi::gamepadButton},
      {"gamepad_axis", &ScenarioApi::gamepadAxis},
      {"key", &ScenarioApi::key},
      {"screenshot", &ScenarioApi::screenshot},
      {"log", &ScenarioApi::log},
      {"level_eval", &ScenarioApi::levelEval},
      {"fail", &ScenarioApi::fail},
  };
  lua_newtable(state);
  for (const luaL_Reg& function : functions) {
    // The closure holds a bare pointer that Lua neither owns nor keeps alive.
    lua_pushlightuserdata(state, this);
    lua_pushcclosure(state, function.func, 1);
    lua_setfield(state, -2, function.name);
  }
  // One reference becomes the global; the other stays on the stack as the argument of the Lua
  // part.
  lua_pushvalue(state, -1);
  lua_setglobal(state, "scenario");
  if (luaL_loadbuffer(state, kLuaPart, std::char_traits<char>::length(kLuaPart), "=scenario") != 0) {
    KOVO_LOG("scenario: %s", lua_tostring(state, -1));
    lua_pop(state, 2);
    return;
  }
  // Puts the chunk below the table, the order lua_pcall expects for a function and its argument.
  lua_insert(state, -2);
  if (lua_pcall(state, 1, 0, 0) != 0) {
    KOVO_LOG("scenario: %s", lua_tostring(state, -1));
    lua_pop(state, 1);
  }
}

std::optional<uint64_t> ScenarioApi::takeRequestedFrames() {
  std::optional<uint64_t> frames = requestedFrames_;
  // Cleared on reading, so a later plain coroutine.yield is not taken for a repeat of the old
  // request.
  requestedFrames_.reset();
  return frames;
}

ScenarioApi& ScenarioApi::self(lua_State* state) {
  return *static_cast<ScenarioApi*>(lua_touserdata(state, lua_upvalueindex(1)));
}

int ScenarioApi::frames(lua_State* state) {
  const lua_Number count = luaL_checknumber(state, 1);
  luaL_argcheck(state, count >= 0, 1, "frames must not be negative");
  // The fraction is dropped: 2.9 asks for 2 frames, and 0.5 asks for 0, which still yields but
  // lets no frame run.
  self(state).requestedFrames_ = static_cast<uint64_t>(count);
  return lua_yield(state, 0);
}

int ScenarioApi::touch(lua_State* state) {
  static constexpr const char* kPhases[] = {"began", "moved", "ended", "cancelled", nullptr};
  // The result is the position in kPhases, so the cases below must follow its order: "moved" gives
  // 1. With no default, a missing or unknown phase raises an error.
  const int phase = luaL_checkoption(state, 1, nullptr, kPhases);
  const int id = static_cast<int>(luaL_checkinteger(state, 2));
  const eng::Point point{static_cast<float>(luaL_checknumber(state, 3)),
                         static_cast<float>(luaL_checknumber(state, 4))};
  eng::TouchDispatcher* touches = eng::TouchDispatcher::getInstance();
  switch (phase) {
    case 0:
      touches->touchesBegan(id, point);
      break;
    case 1:
      touches->touchesMoved(id, point);
      break;
    case 2:
      touches->touchesEnded(id, point);
      break;
    default:
      touches->touchesCancelled(id, point);
      break;
  }
  return 0;
}

int ScenarioApi::gamepadButton(lua_State* state) {
  const int player = static_cast<int>(luaL_checkinteger(state, 1));
  const int code = static_cast<int>(luaL_checkinteger(state, 2));
  // Demands a real boolean because Lua counts the number 0 as true, which would turn a 0 meant as
  // "released" into a press.
  luaL_checktype(state, 3, LUA_TBOOLEAN);
  const bool pressed = lua_toboolean(state, 3);
  eng::GamepadDispatcher::getInstance()->postButton(player, code, pressed, optionalDeviceHash(state, 4));
  return 0;
}

int ScenarioApi::gamepadAxis(lua_State* state) {
  const int player = static_cast<int>(luaL_checkinteger(state, 1));
  const int axis = static_cast<int>(luaL_checkinteger(state, 2));
  const auto value = static_cast<float>(luaL_checknumber(state, 3));
  eng::GamepadDispatcher::getInstance()->postAxis(player, axis, value, optionalDeviceHash(state, 4));
  return 0;
}

int ScenarioApi::key(lua_State* state) {
  const char* name = luaL_checkstring(state, 1);
  luaL_checktype(state, 2, LUA_TBOOLEAN);
  const bool pressed = lua_toboolean(state, 2);
  // The keyboard belongs to the ScenarioApi, so successive calls act on the same controller.
  if (!self(state).keyboard_.setKeyPressedByName(name, pressed))
    return luaL_error(state, "key: '%s' is not a key of the desktop controller", name);
  return 0;
}

int ScenarioApi::screenshot(lua_State* state) {
  const char* path = luaL_checkstring(state, 1);
  // The std::string made from path is gone once the condition has been evaluated, before
  // luaL_error jumps; the message uses Lua's own text.
  if (!self(state).saveScreenshot(path)) return luaL_error(state, "screenshot: could not save '%s'", path);
  return 0;
}

int ScenarioApi::log(lua_State* state) {
  {
    // The script gets a new table on each call, with the first line at index 1, so one taken
    // earlier does not grow.
    const std::vector<std::string> lines = self(state).log_.lines();
    lua_createtable(state, static_cast<int>(lines.size()), 0);
    int index = 0;
    for (const std::string& line : lines) {
      lua_pushlstring(state, line.data(), line.size());
      lua_rawseti(state, -2, ++index);
    }
  }
  return 1;
}

int ScenarioApi::levelEval(lua_State* state) {
  size_t length = 0;
  const char* code = luaL_checklstring(state, 1, &length);
  const int results = runInLevelState(state, code, length);
  if (results < 0) {
    // Builds position, prefix and message in that order, for example "test.lua:12: level_eval:
    // ...". The original message lies under the two new strings, hence index -3.
    luaL_where(state, 1);
    lua_pushliteral(state, "level_eval: ");
    lua_pushvalue(state, -3);
    lua_concat(state, 3);
    return lua_error(state);
  }
  return results;
}

int ScenarioApi::fail(lua_State* state) {
  const char* message = luaL_optstring(state, 1, "scenario.fail called");
  // Passing the message through "%s" keeps percent signs in it as plain text.
  return luaL_error(state, "%s", message);
}

bool ScenarioApi::saveScreenshot(const std::string& path) {
  eng::Director* director = eng::Director::getInstance();
  // The target takes the window size at the first screenshot and is reused from then on. If
  // creation fails it stays null, so the next call tries again.
  if (!screenshotTarget_) {
    const eng::Size size = director->getWinSize();
    screenshotTarget_ = eng::OffscreenTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!screenshotTarget_) return false;
  }
  // The frame as the game left it: drawn again, nothing advanced.
  eng::Renderer* renderer = screenshotTarget_->getRenderer();
  renderer->beginFrame();
  if (eng::Scene* scene = director->getRunningScene()) scene->visit(renderer, eng::AffineTransform::identity(), 1.0f);
  renderer->endFrame();
  const bool saved = screenshotTarget_->saveScreenshot(path);
  screenshotTarget_->present();
  return saved;
}

}  // namespace kovo
