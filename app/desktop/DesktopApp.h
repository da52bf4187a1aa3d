#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/CommandLine.h"
#include "app/desktop/FrontEnd.h"
#include "engine/core/Geometry.h"

namespace eng {
class Scene;
}

namespace kovo {

class ScenarioRunner;

// The desktop program: sets the engine up from the options, runs frames
// through a front end until it quits, the frame limit is reached or the
// process is asked to stop (SIGINT, SIGTERM), then shuts the engine down.
// With --scenario the scenario drives the frames headless and its result is
// the exit status.
class DesktopApp {
public:
  using SceneFactory = std::function<eng::Scene*()>;

  explicit DesktopApp(CommandLineOptions options);
  ~DesktopApp();

  // Folder of the assets the program ships with; searched after --assets.
  void setBuiltinAssets(const std::string& folder) { builtinAssets_ = folder; }
  // Builds the first scene; without one an empty scene runs.
  void setFirstScene(SceneFactory factory) { firstScene_ = std::move(factory); }

  // The process exit status.
  int run();
  uint64_t getFramesRun() const { return framesRun_; }

  // Asks every running app to stop after its current frame (signal safe).
  static void requestStop();

private:
  bool setUp();
  std::unique_ptr<FrontEnd> createFrontEnd() const;
  eng::Size winSize() const;
  // Null without --scenario, or when its digest file cannot be written.
  std::unique_ptr<ScenarioRunner> createScenario() const;
  void runFrame(FrontEnd& frontEnd);
  bool finished(const FrontEnd& frontEnd) const;

  CommandLineOptions options_;
  std::string builtinAssets_;
  SceneFactory firstScene_;
  uint64_t framesRun_ = 0;
};

}  // namespace kovo
