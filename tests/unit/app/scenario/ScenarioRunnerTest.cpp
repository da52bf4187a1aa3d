/*
 * Runs small Lua scenarios through ScenarioRunner against a fake game and checks the verdict, the
 * frame count and the failure text. The fixture writes the code to a file and passes the runner a
 * call-back that stands for one game frame, so control alternates between the script and that
 * call-back. Later tests reach real engine singletons: the Director for screenshots and the touch
 * and gamepad dispatchers for input. Those keep their state between tests, so each change to them
 * is undone in the test that made it.
 */
#include "app/desktop/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/GamepadDelegate.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace kovo {
namespace {

namespace fs = std::filesystem;

// A scenario file in a folder of its own; frames are counted, each one logs
// a line, and the game "stops" after stopAfter frames.
class ScenarioRunnerTest : public ::testing::Test {
protected:
  // The folder carries the test's name, so tests of this fixture that run at the same time do not
  // overwrite each other's session.lua. Echoing is turned off because each frame logs a line.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kovo-scenario-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    eng::Log::setEchoToStderr(false);
  }
  // The echo setting is global to the log and has to be turned back on for tests that follow in
  // the same process.
  void TearDown() override {
    eng::Log::setEchoToStderr(true);
    fs::remove_all(folder_);
  }

  // The name session.lua is fixed because the expected failure texts quote it with a line number.
  // The temporary stream closes at the end of its statement, so the code is on disk before the
  // path is returned.
  std::string write(const std::string& code) {
    const std::string path = (folder_ / "session.lua").string();
    std::ofstream(path) << code;
    return path;
  }

  // The call-back plays one frame and returns true, or returns false to say that the game has
  // stopped.
  ScenarioResult run(const std::string& code, uint64_t frameLimit = 1000) {
    ScenarioRunner runner(write(code), frameLimit);
    return runner.run([this] {
      // Tested before the frame is counted: with stopAfter_ at 2, two calls succeed and the third
      // returns false. The default of -1 is never reached by a count that starts at 0 and grows.
      if (framesRun_ == stopAfter_) return false;
      KOVO_LOG("frame %d", ++framesRun_);
      return true;
    });
  }

  fs::path folder_;
  int framesRun_ = 0;
  int stopAfter_ = -1;
};

TEST_F(ScenarioRunnerTest, EndsAsTheFileDoes) {
  struct Case {
    const char* name;
    const char* code;
    bool passed;
    uint64_t frames;
    std::vector<std::string> failureParts;
  };
  const Case cases[] = {
      {"returns", "scenario.frames(3)\nreturn", true, 3, {}},
      {"no frames at all", "local x = 1", true, 0, {}},
      {"fail names its line", "scenario.frames(2)\nscenario.fail('lost the fight')",
       false, 2, {"session.lua:2: lost the fight", "stack traceback:", "in main chunk"}},
      {"runtime error names its line", "\nlocal t = nil\nlocal x = t.field", false, 0,
       {"session.lua:3:", "attempt to index"}},
      {"error inside a function called from the file", "local function f()\n  error('deep')\nend\nf()", false, 0,
       {"session.lua:2: deep", "session.lua:4:"}},
      {"syntax error", "scenario.frames(", false, 0, {"session.lua:1:"}},
      {"an error that is not a text", "scenario.frames(1)\nerror({})", false, 1,
       {"session.lua:2: (error object is a table value)"}},
      {"wait_until gives up after max_frames", "\nscenario.wait_until(function() return false end, 4)", false, 4,
       {"session.lua:2: wait_until: condition still false after 4 frames"}},
      {"a yield of its own", "coroutine.yield()", false, 0, {"session.lua:1: yielded outside scenario.frames"}},
      {"level_eval without a level", "scenario.level_eval('return 1')", false, 0,
       {"session.lua:1: level_eval: there is no level script state yet"}},
      {"an unknown key", "scenario.key('NoSuchKey', true)", false, 0, {"session.lua:1: key: 'NoSuchKey'"}},
      {"an unknown touch phase", "scenario.touch('tapped', 0, 1, 1)", false, 0, {"session.lua:1:", "tapped"}},
      {"negative frames", "scenario.frames(-1)", false, 0, {"session.lua:1:", "frames must not be negative"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture object, so the counter is reset for each row.
    framesRun_ = 0;
    const ScenarioResult result = run(c.code);
    EXPECT_EQ(result.passed, c.passed) << result.failure;
    EXPECT_EQ(result.exitStatus(), c.passed ? 0 : 1);
    EXPECT_EQ(result.frames, c.frames);
    for (const std::string& part : c.failureParts)
      EXPECT_NE(result.failure.find(part), std::string::npos) << result.failure;
  }
}

TEST_F(ScenarioRunnerTest, AHangingScenarioStopsAtTheFrameLimit) {
  const ScenarioResult result = run("while true do\n  scenario.frames(1)\nend", 50);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.frames, 50u);
  EXPECT_EQ(framesRun_, 50);
  EXPECT_NE(result.failure.find("session.lua:2: stopped at the frame limit of 50 frames"), std::string::npos)
      << result.failure;
}

// Five frames are asked for and two are played. The call that returns false is not counted, so the
// result says 2.
TEST_F(ScenarioRunnerTest, AGameThatStopsFailsTheScenario) {
  stopAfter_ = 2;
  const ScenarioResult result = run("scenario.frames(5)");
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.frames, 2u);
  EXPECT_NE(result.failure.find("the game stopped before the scenario ended"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, AMissingFileFails) {
  // Built by hand because the fixture's run() would create the file first.
  ScenarioRunner runner((folder_ / "absent.lua").string(), 10);
  const ScenarioResult result = runner.run([] { return true; });
  EXPECT_FALSE(result.passed);
  EXPECT_NE(result.failure.find("cannot read the scenario file"), std::string::npos);
}

// The checks are Lua asserts, so a broken one comes back as a failed result with its text. The
// condition is false before frames 1, 2 and 3 and true before a fourth, so wait_until returns 3. A
// condition that holds at once costs 0 frames, and so does frames(0), which keeps the total at 3.
TEST_F(ScenarioRunnerTest, TheGameRunsBetweenTheScenariosCalls) {
  // wait_until checks before each frame and reports the frames it waited;
  // log() holds everything logged since the runner was made.
  const ScenarioResult result = run(R"(
    local function logged(text)
      for _, line in ipairs(scenario.log()) do if line == text then return true end end
      return false
    end
    assert(not logged("frame 1"))
    local waited = scenario.wait_until(function() return logged("frame 3") end, 10)
    assert(waited == 3, "waited " .. waited)
    assert(scenario.wait_until(function() return true end, 10) == 0)
    scenario.frames(0)
    assert(logged("frame 3") and not logged("frame 4"))
  )");
  EXPECT_TRUE(result.passed) << result.failure;
  EXPECT_EQ(framesRun_, 3);
}

TEST_F(ScenarioRunnerTest, TheHarnessStateHasTheScriptApi) {
  // A missing global is nil in Lua, which makes the assert fail with the given text.
  const ScenarioResult result = run("assert(KovoGameManager and Node and Point, 'script API missing')");
  EXPECT_TRUE(result.passed) << result.failure;
}

TEST_F(ScenarioRunnerTest, AScreenshotIsAPngOfTheWindowsSize) {
  eng::Director* director = eng::Director::getInstance();
  const eng::Size winSize = director->getWinSize();
  director->setWinSize({64, 48});
  const std::string shot = (folder_ / "shot.png").string();
  const ScenarioResult saved = run("scenario.screenshot('" + shot + "')");
  const ScenarioResult unwritable = run("scenario.screenshot('" + (folder_ / "no" / "such" / "x.png").string() + "')");
  // The Director is shared, so its size is put back as soon as both scripts have run.
  director->setWinSize(winSize);

  EXPECT_TRUE(saved.passed) << saved.failure;
  // The signature, then the header chunk's big-endian width and height.
  std::ifstream png(shot, std::ios::binary);
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width is at 16 and the height at 20. Zero-filling keeps the checks below well defined if
  // the file is short or absent.
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  // The signature's first byte is not a letter, so the name is read from offset 1.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  const auto bigEndian = [&head](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  EXPECT_EQ(bigEndian(16), 64);
  EXPECT_EQ(bigEndian(20), 48);
  EXPECT_FALSE(unwritable.passed);
  EXPECT_NE(unwritable.failure.find("session.lua:1: screenshot: could not save"), std::string::npos)
      << unwritable.failure;
}

struct RecordingTouches : eng::TouchDelegate {
  std::vector<std::string> seen;
  bool onTouchBegan(eng::Touch* touch) override { return record("began", touch); }
  void onTouchMoved(eng::Touch* touch) override { record("moved", touch); }
  void onTouchEnded(eng::Touch* touch) override { record("ended", touch); }
  void onTouchCancelled(eng::Touch* touch) override { record("cancelled", touch); }
  // Returns true so that onTouchBegan can pass it on and accept the touch; the other phases ignore
  // the result.
  bool record(const char* phase, eng::Touch* touch) {
    seen.push_back(std::string(phase) + " " + std::to_string(touch->getId()));
    return true;
  }
};

struct RecordingGamepad : eng::GamepadDelegate {
  std::vector<std::string> seen;
  void gamepadBtn(int type, int code, int deviceId, uint32_t deviceHash) override {
    seen.push_back("button " + std::to_string(type) + " " + std::to_string(code) + " " + std::to_string(deviceId) +
                   " " + std::to_string(deviceHash));
  }
  void gamepadAxisMoved(int, float x, float, int deviceId, uint32_t) override {
    seen.push_back("axis " + std::to_string(x) + " " + std::to_string(deviceId));
  }
};

TEST_F(ScenarioRunnerTest, InputGoesThroughTheEngineDispatchers) {
  RecordingTouches touches;
  eng::TouchDispatcher::getInstance()->addTargetedDelegate(&touches, 0, true);
  RecordingGamepad gamepad;
  eng::GamepadDispatcher::getInstance()->addDelegate(&gamepad);

  const ScenarioResult result = run(R"(
    scenario.touch("began", 3, 10, 20)
    scenario.touch("moved", 3, 12, 20)
    scenario.touch("ended", 3, 12, 20)
    scenario.touch("began", 4, 10, 20)
    scenario.touch("cancelled", 4, 10, 20)
    scenario.gamepad_button(1, 96, true, 77)
    scenario.gamepad_axis(1, 0, 0.5, 77)
    scenario.key("J", true)
  )");
  // Both delegates live on this stack frame, so the dispatchers must forget them before the test
  // returns. That is why this comes ahead of the ASSERT, which leaves the function on failure.
  eng::TouchDispatcher::getInstance()->removeDelegate(&touches);
  eng::GamepadDispatcher::getInstance()->removeDelegate(&gamepad);

  ASSERT_TRUE(result.passed) << result.failure;
  EXPECT_EQ(touches.seen, (std::vector<std::string>{"began 3", "moved 3", "ended 3", "began 4", "cancelled 4"}));
  // Stops here if an event is missing, since the lines below index the list.
  ASSERT_EQ(gamepad.seen.size(), 3u);
  EXPECT_EQ(gamepad.seen[0], "button 1 96 1 77");
  // std::to_string writes 0.5 as "0.500000", so just the start is compared. The last check is a
  // prefix too: the J key gives the same type and code as the pad button, but from device 0, and
  // its hash is left open.
  EXPECT_EQ(gamepad.seen[1].rfind("axis 0.5", 0), 0u) << gamepad.seen[1];
  // The desktop keyboard is player 0 with a device hash of its own.
  EXPECT_EQ(gamepad.seen[2].rfind("button 1 96 0 ", 0), 0u) << gamepad.seen[2];
}

}  // namespace
}  // namespace kovo
