/*
 * Drives a game manager through its public calls and checks its signals, the children init builds,
 * pausing, game speed, platform queries and screen scales. The fixture connects one recorder to
 * six signals, so a test calls the manager and then reads what the recorder collected. The
 * settings, the director and the platform type are shared by the whole program, which is why SetUp
 * prepares them before the manager exists and TearDown puts them back. Just one manager may exist
 * at a time, so each test must leave none behind.
 */
#include "vantu_common/core/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/Director.h"
#include "vantu_common/debug/DebugDraw.h"

namespace {

// Records what the game manager's signals deliver.
class SignalRecorder : public eng::Ref {
public:
  void onTick(float dt) { ticks.push_back(dt); }
  void onGameTick(float dt) { gameTicks.push_back(dt); }
  void onPauseToggle(bool paused) { pauseToggles.push_back(paused); }
  void onGameLayerVisible(bool visible) { layerVisibility.push_back(visible); }
  void onBackground() { ++backgrounds; }
  void onForeground() { ++foregrounds; }

  // Lists rather than last values, so that tests can check the number and order of the emissions
  // as well as what they carried.
  std::vector<float> ticks;
  std::vector<float> gameTicks;
  std::vector<bool> pauseToggles;
  std::vector<bool> layerVisibility;
  int backgrounds = 0;
  int foregrounds = 0;
};

class GameManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // init creates a restart manager on the game's settings: keep them out of the user's data folder.
    eng::FileUtils::getInstance().setWritablePath(dataFolder.path().string());
    eng::Settings::getInstance().open(dataFolder / eng::Settings::kFileName);
    eng::Director::getInstance()->setWinSize({960, 640});
    // adopt takes over the reference that new starts with. Nothing else holds the manager at this
    // point, so clearing this pointer would destroy it.
    manager = eng::RefPtr<GameManager>::adopt(new GameManager());
    manager->getTickSignal().connect(recorder.get(), &SignalRecorder::onTick);
    manager->getGameTickSignal().connect(recorder.get(), &SignalRecorder::onGameTick);
    manager->getPauseToggleSignal().connect(recorder.get(), &SignalRecorder::onPauseToggle);
    manager->getIsGameLayerVisibleChangedSignal().connect(recorder.get(), &SignalRecorder::onGameLayerVisible);
    manager->getApplicationDidEnterBackground().connect(recorder.get(), &SignalRecorder::onBackground);
    manager->getApplicationWillEnterForeground().connect(recorder.get(), &SignalRecorder::onForeground);
  }

  void TearDown() override {
    // One test hands the manager to the director as the running scene, so the director is ended
    // before the fixture drops its own reference. The manager has to be gone before the next
    // SetUp, where a second live instance would stop the program.
    eng::Director::getInstance()->end();
    manager = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    // The design scale tests change the platform type, and it would otherwise carry over into
    // later tests.
    eng::Platform::setPlatformType(eng::Platform::kAndroid);
    eng::Settings::getInstance().close();
    eng::FileUtils::getInstance().setWritablePath("");
  }

  TempFolder dataFolder;

  // The signals are connected with a raw pointer. Members are destroyed in reverse order, so
  // declaring the recorder before the manager lets it outlive the manager.
  eng::RefPtr<SignalRecorder> recorder = eng::makeRef<SignalRecorder>();
  eng::RefPtr<GameManager> manager;
};

TEST_F(GameManagerTest, IsTheInstanceUntilDestroyed) {
  EXPECT_EQ(GameManager::getInstance(), manager.get());
  manager = nullptr;
  EXPECT_EQ(GameManager::getInstance(), nullptr);
}

using GameManagerDeathTest = GameManagerTest;

// EXPECT_DEATH runs the statement in a child process, so this process still has its one manager
// afterwards. The text must match what the failed assertion prints. googletest runs suites whose
// names end in DeathTest ahead of the others.
TEST_F(GameManagerDeathTest, ASecondInstanceStopsTheProgram) {
  EXPECT_DEATH(new GameManager(), "gpInstance == NULL");
}

TEST_F(GameManagerTest, InitBuildsTheGameLayerAndRestartManager) {
  ASSERT_TRUE(manager->init());
  ASSERT_NE(manager->getGameLayer(), nullptr);
  EXPECT_EQ(manager->getGameLayer()->getParent(), manager.get());
  EXPECT_NE(manager->getRestartManager(), nullptr);
  EXPECT_NE(manager->getCollisionManager(), nullptr);
  ASSERT_NE(manager->getDebugDraw(), nullptr);
  EXPECT_EQ(manager->getDebugDraw()->getParent(), manager.get());
  EXPECT_EQ(manager->getDebugDraw()->getZOrder(), 100);
  EXPECT_EQ(manager->getGameSpeedMod(), 1.0f);
  EXPECT_FALSE(manager->getPaused());
}

// Checkpoint values are registered with the restart manager, so getting the same pointer back
// after a second init means they are still registered. The child count shows that no second layer
// or debug drawing was added.
TEST_F(GameManagerTest, InitAgainKeepsTheWorldAndTheCheckpointValues) {
  ASSERT_TRUE(manager->init());
  eng::Node* gameLayer = manager->getGameLayer();
  RestartManager* restartManager = manager->getRestartManager();
  CollisionManager* collisionManager = manager->getCollisionManager();
  ASSERT_TRUE(manager->init());
  EXPECT_EQ(manager->getCollisionManager(), collisionManager);
  EXPECT_EQ(manager->getGameLayer(), gameLayer);
  EXPECT_EQ(manager->getRestartManager(), restartManager);
  EXPECT_EQ(manager->getChildrenCount(), 2u);  // the game layer and the debug drawing
}

// The test never calls tick itself. The one recorded step arrives through the director's frame,
// which shows that init did the scheduling and that the step is passed on unscaled.
TEST_F(GameManagerTest, InitSchedulesTheTickOnTheRunningScene) {
  ASSERT_TRUE(manager->init());
  manager->setDisplayFPS(true);
  eng::Director::getInstance()->runWithScene(manager.get());
  eng::Director::getInstance()->drawFrame(1.0f / 60);
  ASSERT_EQ(recorder->ticks.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->ticks[0], 1.0f / 60);
  EXPECT_TRUE(eng::Director::getInstance()->isDisplayStats());
}

struct PauseCase {
  bool paused;
  bool tempPaused;
  // Whether the game tick signal is expected to fire with these two flags.
  bool gameTicks;
};

// The base fixture already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in testing::Test a second time.
class GameManagerPauseTest : public GameManagerTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(GameManagerPauseTest, TickAlwaysFiresWithTheRealStepTheGameTickOnlyUnpaused) {
  const PauseCase& c = GetParam();
  manager->setPaused(c.paused);
  manager->setTempPaused(c.tempPaused);
  manager->setGameSpeedMod(1.15f);
  manager->tick(0.02f);
  manager->tick(0.03f);
  // The plain tick hands on its argument untouched, so exact equality holds here. The game tick is
  // a rounded product and needs the float comparison: 0.02 * 1.15 is 0.023 and 0.03 * 1.15 is
  // 0.0345.
  EXPECT_EQ(recorder->ticks, (std::vector<float>{0.02f, 0.03f}));
  if (c.gameTicks) {
    ASSERT_EQ(recorder->gameTicks.size(), 2u);
    EXPECT_FLOAT_EQ(recorder->gameTicks[0], 0.023f);
    EXPECT_FLOAT_EQ(recorder->gameTicks[1], 0.0345f);
  } else {
    EXPECT_TRUE(recorder->gameTicks.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(PauseFlags, GameManagerPauseTest,
                         testing::Values(PauseCase{false, false, true}, PauseCase{true, false, false},
                                         PauseCase{false, true, false}, PauseCase{true, true, false}));

// The second call with true is recorded too, so listeners must accept a repeated state. The
// temporary pause and the speed change emit nothing on this signal, which leaves the count at 3.
TEST_F(GameManagerTest, SetPausedEmitsEveryTimeEvenWithoutAChange) {
  manager->setPaused(true);
  manager->setPaused(true);
  manager->setPaused(false);
  EXPECT_EQ(recorder->pauseToggles, (std::vector<bool>{true, true, false}));
  manager->setTempPaused(true);
  manager->setGameSpeedMod(2);
  EXPECT_EQ(recorder->pauseToggles.size(), 3u);
}

TEST_F(GameManagerTest, GameLayerVisibilityIsAppliedThenAnnounced) {
  ASSERT_TRUE(manager->init());
  manager->setIsGameLayerVisible(false);
  EXPECT_FALSE(manager->getGameLayer()->isVisible());
  manager->setIsGameLayerVisible(true);
  EXPECT_TRUE(manager->getGameLayer()->isVisible());
  EXPECT_EQ(recorder->layerVisibility, (std::vector<bool>{false, true}));
}

// The second foreground call is counted although no background call came between, so the
// announcements are not paired up or filtered.
TEST_F(GameManagerTest, ApplicationStateChangesAreAnnounced) {
  manager->applicationDidEnterBackground();
  manager->applicationWillEnterForeground();
  manager->applicationWillEnterForeground();
  EXPECT_EQ(recorder->backgrounds, 1);
  EXPECT_EQ(recorder->foregrounds, 2);
}

// An OUYA counts as Android as well, so both queries hold for the same device. The device model
// decides the OUYA answer, and ending on another model keeps it from leaking into later tests.
TEST_F(GameManagerTest, PlatformQueriesForwardToTheEngine) {
  eng::Platform::setDeviceModel("OUYA Console");
  EXPECT_TRUE(manager->isPlatformType(eng::Platform::kOUYA));
  EXPECT_TRUE(manager->isPlatformType(eng::Platform::kAndroid));
  EXPECT_FALSE(manager->isPlatformType(eng::Platform::kGameStick));
  eng::Platform::setDeviceModel("Desktop");
  EXPECT_FALSE(manager->isPlatformType(eng::Platform::kOUYA));
}

struct DesignScaleCase {
  int platform;
  eng::Size window;
  float designScale;
  float gameScale;
};

class GameManagerDesignScaleTest : public GameManagerTest, public testing::WithParamInterface<DesignScaleCase> {};

// The expected game scale is the smaller of width / 480 and height / 320, so the whole design area
// fits. For 1280 x 720 that is min(2.67, 2.25) = 2.25. The design scale instead moves in steps
// that depend on the platform, while the design size stays at 480 x 320.
TEST_P(GameManagerDesignScaleTest, ScalesFollowThePlatformAndWindow) {
  const DesignScaleCase& c = GetParam();
  eng::Platform::setPlatformType(c.platform);
  eng::Director::getInstance()->setWinSize(c.window);
  manager->initDesignScale();
  EXPECT_FLOAT_EQ(manager->getDesignScale(), c.designScale);
  EXPECT_FLOAT_EQ(manager->getGameScale(), c.gameScale);
  EXPECT_EQ(manager->getDesignSize().width, 480);
  EXPECT_EQ(manager->getDesignSize().height, 320);
}

// Stands for a platform without design scale steps of its own: the window that gives the iPad 2
// gives this one 1.
constexpr int kOtherPlatform = 1;

// The 1280 and 1281 rows sit on either side of a step, with 1280 still belonging to the lower one.
// The empty window expects both scales to be 1, not 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, GameManagerDesignScaleTest,
    testing::Values(DesignScaleCase{eng::Platform::kAndroid, {480, 320}, 1.0f, 1.0f},
                    DesignScaleCase{eng::Platform::kAndroid, {800, 480}, 1.5f, 1.5f},
                    DesignScaleCase{eng::Platform::kAndroid, {960, 640}, 2.0f, 2.0f},
                    DesignScaleCase{eng::Platform::kAndroid, {1280, 720}, 2.0f, 2.25f},
                    DesignScaleCase{eng::Platform::kAndroid, {1281, 720}, 2.5f, 2.25f},
                    DesignScaleCase{eng::Platform::kAndroid, {1920, 1080}, 3.0f, 3.375f},
                    DesignScaleCase{eng::Platform::kIPhone, {480, 320}, 1.0f, 1.0f},
                    DesignScaleCase{eng::Platform::kIPhone, {960, 640}, 2.0f, 2.0f},
                    DesignScaleCase{eng::Platform::kIPad, {1024, 768}, 2.0f, 1024.0f / 480},
                    DesignScaleCase{kOtherPlatform, {1024, 768}, 1.0f, 1024.0f / 480},
                    DesignScaleCase{eng::Platform::kAndroid, {0, 0}, 1.0f, 1.0f}));

}  // namespace
