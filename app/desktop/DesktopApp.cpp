/*
 * Runs the game as a desktop program, from applying the options to the exit status. setUp comes
 * first, then the scenario and the front end are made, and only then does the first scene start.
 * Each frame passes from the front end, which supplies the time step, through the director and
 * back to the front end. One test, made before each frame, ends the loop whether or not a scenario
 * drives it.
 */
#include "app/desktop/DesktopApp.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>

#include "app/desktop/HeadlessFrontEnd.h"
#include "app/desktop/OffscreenFrontEnd.h"
#include "app/desktop/ScenarioRunner.h"
#include "app/desktop/WindowFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kovo {

namespace {

// The signal handler does nothing but set this flag, as little else is allowed inside one. The
// loop notices it before the next frame and shuts down in the normal order.
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) { DesktopApp::requestStop(); }

}  // namespace

DesktopApp::DesktopApp(CommandLineOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() = default;

void DesktopApp::requestStop() { stopRequested = 1; }

int DesktopApp::run() {
  if (!setUp()) return 1;
  // Made before the first scene, so the scenario sees start-up from its first line.
  std::unique_ptr<ScenarioRunner> scenario = createScenario();
  if (!options_.scenario.empty() && !scenario) return 1;
  stopRequested = 0;
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  std::unique_ptr<FrontEnd> frontEnd = createFrontEnd();
  eng::Director* director = eng::Director::getInstance();
  director->runWithScene(firstScene_ ? firstScene_() : eng::Scene::create());
  std::optional<ScenarioResult> result;
  if (scenario) {
    // The scenario drives the loop: each call to this function runs one frame, and false tells it
    // that the session is over.
    result = scenario->run([this, &frontEnd] {
      if (finished(*frontEnd)) return false;
      runFrame(*frontEnd);
      return true;
    });
    scenario.reset();
  } else {
    while (!finished(*frontEnd)) runFrame(*frontEnd);
  }
  director->end();
  // Values set but not yet flushed are written before the program ends.
  eng::Settings::getInstance().close();
  // A failure is only remembered here, so the signal handlers and the log file are still put away
  // before run returns 1.
  const bool frontEndFinished = frontEnd->finish();
  frontEnd.reset();

  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  eng::Log::closeFile();
  if (!frontEndFinished) return 1;
  if (!result) return 0;
  result->print(stdout);
  return result->exitStatus();
}

void DesktopApp::runFrame(FrontEnd& frontEnd) {
  eng::Director::getInstance()->drawFrame(frontEnd.beginFrame());
  frontEnd.endFrame();
  // Counted after the frame, so with --frames 3 the checks see 0, 1 and 2, then stop at 3.
  // --frames 0 draws nothing.
  ++framesRun_;
}

std::unique_ptr<ScenarioRunner> DesktopApp::createScenario() const {
  if (options_.scenario.empty()) return nullptr;
  auto runner = std::make_unique<ScenarioRunner>(options_.scenario,
                                                 options_.frames.value_or(ScenarioRunner::kDefaultFrameLimit));
  // Null here means failure, while the null above means no scenario was asked for. run tells them
  // apart by looking at the option again.
  if (!options_.digestFile.empty() && !runner->writeDigestTo(options_.digestFile)) return nullptr;
  return runner;
}

bool DesktopApp::setUp() {
  if (!options_.logFile.empty() && !eng::Log::openFile(options_.logFile)) {
    std::fprintf(stderr, "kovo: cannot write the log file '%s'\n", options_.logFile.c_str());
    return false;
  }
  // The default seed counts whole seconds, so two starts within the same second share it.
  eng::random::seed(options_.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
  eng::FileUtils& files = eng::FileUtils::getInstance();
  files.removeAllSearchRoots();
  for (const std::string& root : options_.assetRoots) files.addSearchRoot(root);
  if (!builtinAssets_.empty()) files.setBuiltinRoot(builtinAssets_);
  if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);
  eng::Director* director = eng::Director::getInstance();
  director->setAnimationInterval(1.0 / 60.0);
  director->setWinSize(winSize());
  director->setContentScaleFactor(1);
  return true;
}

std::unique_ptr<FrontEnd> DesktopApp::createFrontEnd() const {
  // A scenario never opens a window, even without --headless. When no window can be opened,
  // control falls through to the choices below.
  if (!options_.headless && options_.scenario.empty()) {
    if (std::unique_ptr<WindowFrontEnd> window = WindowFrontEnd::open(winSize(), options_.screenshotPath))
      return window;
    KOVO_LOG("No display found: running headless");
  }
  // Headless, frames are drawn (offscreen) only when a screenshot is wanted.
  if (!options_.screenshotPath.empty())
    if (auto offscreen = OffscreenFrontEnd::create(winSize(), options_.screenshotPath)) return offscreen;
  return std::make_unique<HeadlessFrontEnd>();
}

eng::Size DesktopApp::winSize() const { return {float(options_.windowWidth), float(options_.windowHeight)}; }

bool DesktopApp::finished(const FrontEnd& frontEnd) const {
  if (stopRequested || frontEnd.shouldQuit()) return true;
  // A scenario's --frames is its frame limit, which the scenario enforces itself.
  return options_.scenario.empty() && options_.frames && framesRun_ >= *options_.frames;
}

}  // namespace kovo
