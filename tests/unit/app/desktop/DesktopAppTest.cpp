/*
 * Runs whole headless sessions of DesktopApp and checks the exit status, the frame count and the
 * global state they leave behind. Each app is built from CommandLineOptions, and where a scene is
 * needed, setFirstScene gets a factory before run() is called. The Director, the file search
 * roots, the random generator and the scene counters are shared by the process, so a test resets
 * or clears what it would otherwise pass on.
 */
#include "app/desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kovo {
namespace {

class CountingScene : public eng::Scene {
public:
  // Static, because the scene is made inside the factory and the test reads the counts after run()
  // has let go of it.
  static inline int updates = 0;
  static inline float lastStep = 0;
  void update(float dt) override {
    ++updates;
    lastStep = dt;
  }
};

CommandLineOptions headlessFrames(uint64_t frames) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = frames;
  return options;
}

TEST(DesktopApp, RunsTheRequestedFramesAtAFixedStep) {
  CountingScene::updates = 0;
  DesktopApp app(headlessFrames(5));
  app.setFirstScene([] {
    auto* scene = new CountingScene();
    scene->init();
    scene->scheduleUpdate();
    // new leaves one reference with the creator; autorelease hands it to the pool, so the factory
    // returns a pointer it does not own.
    scene->autorelease();
    return scene;
  });
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.getFramesRun(), 5u);
  EXPECT_EQ(CountingScene::updates, 5);
  EXPECT_FLOAT_EQ(CountingScene::lastStep, 1 / 60.0f);
  EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
}

TEST(DesktopApp, SeedMakesRunsRepeatable) {
  auto firstDrawAfterRun = [] {
    CommandLineOptions options = headlessFrames(1);
    options.seed = 7;
    DesktopApp(options).run();
    return eng::random::next();
  };
  // Both runs seed the same global generator with 7. If run() did not seed it again, the second
  // draw would carry on from the first.
  EXPECT_EQ(firstDrawAfterRun(), firstDrawAfterRun());
}

TEST(DesktopApp, WiresAssetRootsInOrder) {
  // With a limit of zero frames the run still does its setup, which is what is looked at here.
  CommandLineOptions options = headlessFrames(0);
  options.assetRoots = {"/tmp/first", "/tmp/second"};
  DesktopApp app(options);
  app.setBuiltinAssets("/tmp/builtin");
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(eng::FileUtils::getInstance().getSearchRoots(),
            (std::vector<std::string>{"/tmp/first", "/tmp/second", "/tmp/builtin"}));
  // The roots outlive the app, so they are removed before another test in this process can search
  // them.
  eng::FileUtils::getInstance().removeAllSearchRoots();
}

TEST(DesktopApp, StopsWhenAskedToStop) {
  CommandLineOptions options;
  options.headless = true;  // no frame limit
  DesktopApp app(options);
  app.setFirstScene([] {
    struct StoppingScene : eng::Scene {
      // requestStop is static, so the scene needs no pointer to the app. The frame that asks still
      // counts, hence one frame below.
      void update(float) override { DesktopApp::requestStop(); }
    };
    auto* scene = new StoppingScene();
    scene->init();
    scene->scheduleUpdate();
    scene->autorelease();
    return static_cast<eng::Scene*>(scene);
  });
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.getFramesRun(), 1u);
}

TEST(DesktopApp, FailsWhenTheLogCannotBeWritten) {
  CommandLineOptions options = headlessFrames(1);
  options.logFile = "/nonexistent-folder/kovo.log";
  EXPECT_EQ(DesktopApp(options).run(), 1);
}

}  // namespace
}  // namespace kovo
