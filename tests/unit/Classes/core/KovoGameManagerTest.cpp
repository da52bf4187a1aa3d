/*
 * Drives a game manager through its start-up, level loads and checkpoints against small fixture
 * levels. Start-up goes by the pass number: -1 while the splash screen opens, 0 once it is open,
 * then one stage per tick up to 3. Most tests call startUp first, then load a level either at once
 * by its script name or at the next tick through the level to load. Results are read from the
 * manager, the listener on its signals, the log, the settings and the level's Lua state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <lua.hpp>

#include "actors/KovoActor.h"
#include "core/KovoGameManager.h"
#include "data/KovoActorDesc.h"
#include "data/KovoDescServices.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "screens/SplashScreen.h"
#include "scripting/KovoScriptEngine.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/pool/ObjectPool.h"
#include "vantu_common/restart/RestartManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what the game manager announces.
struct Listener : eng::Ref {
  std::vector<float> ticks;
  int initialLoads = 0;
  int levelStarts = 0;
  void onTick(float dt) { ticks.push_back(dt); }
  void onInitialLoad() { ++initialLoads; }
  void onStartLevel() { ++levelStarts; }
};

class KovoGameManagerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs that run at the same time out of each other's files.
    const auto data = std::filesystem::temp_directory_path() / ("kovo-g3-manager-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    eng::FileUtils::getInstance().setWritablePath(data.string() + "/");
  }

  // The content roots, window size and running scene are in place before the manager is
  // initialised. It then joins the scene, so that drawing a frame reaches it, and the listener is
  // connected before the first frame so that no announcement is missed.
  void SetUp() override {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.removeAllSearchRoots();
    files.addSearchRoot(KOVO_TEST_CONTENT_DIR "/levels");
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    eng::Director* director = eng::Director::getInstance();
    director->setWinSize({960, 640});
    director->runWithScene(eng::Scene::create());
    manager = eng::RefPtr<KovoGameManager>::adopt(new KovoGameManager());
    ASSERT_TRUE(manager->initKovoGameManager());
    director->getRunningScene()->addChild(manager);
    manager->getTickSignal().connect(&listener, &Listener::onTick);
    manager->getInitialLoadCompleteSignal().connect(&listener, &Listener::onInitialLoad);
    manager->getStartLevelSignal().connect(&listener, &Listener::onStartLevel);
  }

  // The scene lets go of the manager first, then the test does, and the pool is drained last. The
  // check for null covers tests that have already dropped the manager.
  void TearDown() override {
    if (manager) manager->removeFromParent();
    manager = nullptr;
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::getInstance().drain();
  }

  // Frames until the splash screen has opened; false if it never does.
  bool runUntilSplashShown() {
    // At most 600 frames, or ten seconds of game time, so a splash screen that never opens fails
    // the test instead of hanging it. Only pass 0 counts as success: a higher one would mean that
    // a stage has already run.
    for (int frame = 0; frame < 600 && manager->getInitMainPass() < 0; ++frame)
      eng::Director::getInstance()->drawFrame(kFrame);
    return manager->getInitMainPass() == 0;
  }

  void startUp() {
    ASSERT_TRUE(runUntilSplashShown());
    // Three ticks take the pass from 0 to 3. No level is waiting to be loaded, so the manager ends
    // up started but without a level.
    for (int stage = 0; stage < 3; ++stage) manager->tick(kFrame);
    ASSERT_TRUE(manager->getInitMainCompeted());
  }

  // The value of a Lua expression in the level's state, as text.
  std::string levelEval(const std::string& expression) {
    // Looked up at each call, because a level load replaces the script engine and its state.
    lua_State* state = manager->getScriptEngine()->getLuaEngine()->getLuaState();
    // The conversion to text lets nil and booleans be compared as strings. The argument has to be
    // an expression; a plain assignment would not compile here.
    const std::string chunk = "return tostring(" + expression + ")";
    // Whether compiling or running fails, Lua leaves the message on top of the stack. It is
    // returned as text so that tests can look for the expected error.
    if (luaL_loadstring(state, chunk.c_str()) || lua_pcall(state, 0, 1, 0)) {
      std::string error = lua_tostring(state, -1);
      lua_pop(state, 1);
      return "error: " + error;
    }
    // Copied before the pop, since the characters belong to Lua and may be collected once the
    // value is off the stack.
    std::string value = lua_tostring(state, -1);
    lua_pop(state, 1);
    return value;
  }

  static size_t lineIndex(const eng::LogCapture& log, const std::string& text) {
    const std::vector<std::string> lines = log.lines();
    // A text that is not found gives the number of lines, which is larger than the index of any
    // line. The whole line has to match.
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  }

  // Declared before the manager and so destroyed after it, as the manager's signals point to it.
  Listener listener;
  eng::RefPtr<KovoGameManager> manager;
};

TEST_F(KovoGameManagerTest, NothingRunsWhileTheSplashScreenOpens) {
  ASSERT_TRUE(manager->getSplashScreen());
  EXPECT_TRUE(manager->getSplashScreen()->isVisible());
  eng::Director::getInstance()->drawFrame(kFrame);
  // A direct tick must not get past the splash screen either: the pass stays at -1 and no tick is
  // announced.
  manager->tick(kFrame);
  EXPECT_EQ(manager->getInitMainPass(), -1);
  EXPECT_TRUE(listener.ticks.empty());
  EXPECT_FALSE(manager->getScriptEngine());
  EXPECT_TRUE(manager->getPaused());
}

TEST_F(KovoGameManagerTest, StartUpRunsOneStagePerFrameAfterTheSplashHasOpened) {
  ASSERT_TRUE(runUntilSplashShown());
  // The next frame is to get a delta of zero, so time spent so far does not reach the game as one
  // long step.
  EXPECT_TRUE(eng::Director::getInstance()->isNextDeltaTimeZero());
  eng::Node* initialGameLayer = manager->getGameLayer();

  eng::LogCapture log;
  manager->tick(kFrame);
  EXPECT_EQ(manager->getInitMainPass(), 1);
  // The first stage puts a new game layer in place, so a pointer taken before it must not be used
  // afterwards.
  EXPECT_NE(manager->getGameLayer(), initialGameLayer);
  EXPECT_EQ(manager->getActorLayer()->getParent(), manager->getGameLayer());
  EXPECT_FALSE(manager->getGameLayer()->isVisible());
  EXPECT_TRUE(manager->getScriptEngine());
  EXPECT_TRUE(manager->getPlayerSetups());
  EXPECT_TRUE(manager->getEnemySetups());
  ASSERT_TRUE(manager->getAutosaveNoticeScreen());
  EXPECT_FALSE(manager->getAutosaveNoticeScreen()->isVisible());
  EXPECT_FALSE(manager->getInitMainCompeted());
  // One delegate for each saved value: level script, backdrop file, checkpoint function, trigger
  // states, time in level and difficulty.
  EXPECT_EQ(manager->getRestartManager()->getRestartDelegates().size(), 6u);

  manager->tick(kFrame);
  EXPECT_EQ(manager->getInitMainPass(), 2);
  EXPECT_TRUE(manager->getInitMainCompeted());
  EXPECT_EQ(listener.initialLoads, 1);
  EXPECT_TRUE(log.contains("title screen skipped"));
  EXPECT_TRUE(manager->getSplashScreen()->getIsHiding());

  // The level is named before the third stage, yet that stage neither loads it nor announces a
  // tick. Both happen one frame later, in the first regular tick.
  manager->setLevelToLoad("fixture-level");
  manager->tick(kFrame);
  EXPECT_EQ(manager->getInitMainPass(), 3);
  EXPECT_TRUE(listener.ticks.empty());
  EXPECT_EQ(manager->getLevelScriptName(), "");

  manager->tick(kFrame);
  EXPECT_EQ(listener.ticks.size(), 1u);
  EXPECT_EQ(manager->getLevelScriptName(), "fixture-level");
  EXPECT_EQ(listener.initialLoads, 1);
}

TEST_F(KovoGameManagerTest, FirstStageCreatesTheCollisionListsAndTheImpactPool) {
  startUp();
  const auto& lists = manager->getCollisionManager()->getCollisionLists();
  std::vector<std::pair<std::string, unsigned>> created;
  for (const auto& list : lists) created.emplace_back(list->getType(), list->getCollisionType());
  // The order of the lists is compared too, and each type is a bit of its own, from 1 to 32.
  EXPECT_EQ(created, (std::vector<std::pair<std::string, unsigned>>{
                         {"player", 1}, {"enemy", 2}, {"sign", 4}, {"backdrop", 8}, {"bounds", 16}, {"trigger", 32}}));

  // Only the player's list is tested: pushed out of bounds and scenery, told about triggers.
  const auto& colliders = lists.front()->getColliders();
  // The order of the entries is fixed: bounds (16), then backdrop (8), then triggers (32). Only
  // the last has a signal checked, because it does not push the player back.
  ASSERT_EQ(colliders.size(), 3u);
  EXPECT_EQ(colliders[0].otherType, 16u);
  EXPECT_TRUE(colliders[0].resolve);
  EXPECT_EQ(colliders[1].otherType, 8u);
  EXPECT_TRUE(colliders[1].resolve);
  EXPECT_EQ(colliders[2].otherType, 32u);
  EXPECT_FALSE(colliders[2].resolve);
  EXPECT_EQ(colliders[2].signal, &manager->getTriggerCollisionSignal());
  for (size_t i = 1; i < lists.size(); ++i) EXPECT_TRUE(lists[i]->getColliders().empty());

  ASSERT_TRUE(manager->getImpactsPool());
  EXPECT_EQ(manager->getImpactsPool()->getAvailableObjects()->count(), 10u);
  // Actors reach the pool through a static accessor, which is why the manager has to clear it when
  // it goes.
  EXPECT_EQ(KovoActor::getImpactsPool(), manager->getImpactsPool());

  manager->removeFromParent();
  manager = nullptr;
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(KovoActor::getImpactsPool(), nullptr) << "actors are not left with the pool of a manager that is gone";
}

TEST_F(KovoGameManagerTest, SplashScreenHidesAfterTheSecondStage) {
  startUp();
  // Two seconds of frames, enough for the hiding to finish.
  for (int frame = 0; frame < 120; ++frame) eng::Director::getInstance()->drawFrame(kFrame);
  EXPECT_FALSE(manager->getSplashScreen()->isVisible());
}

TEST_F(KovoGameManagerTest, FrameTimeIsClampedForTheTickAndTheLevelClock) {
  startUp();
  struct Case {
    float frame;
    float expected;
  };
  // The limit is a fifteenth of a second: 0.2 is cut to 0.0667, 0.01 passes unchanged, and a frame
  // of exactly the limit is kept.
  for (const Case& c : {Case{0.2f, 0.06666667f}, Case{0.01f, 0.01f}, Case{1.0f / 15.0f, 1.0f / 15.0f}}) {
    listener.ticks.clear();
    // The clock runs on from case to case, so the difference is compared and not the total.
    const float before = manager->getTimeInLevel();
    manager->tick(c.frame);
    ASSERT_EQ(listener.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(listener.ticks[0], c.expected) << c.frame;
    EXPECT_FLOAT_EQ(manager->getTimeInLevel() - before, c.expected) << c.frame;
  }
}

TEST_F(KovoGameManagerTest, LevelLoadsAtTheNextFrame) {
  startUp();
  manager->setLevelToLoad("fixture-level");
  // Setting the name only stores it; the script runs in the next tick, which also empties the name
  // so that the level is not loaded again.
  EXPECT_EQ(manager->getLevelScriptName(), "");
  EXPECT_EQ(manager->getLevelToLoad(), "fixture-level");
  // Any value but zero will do, to show that the load resets the clock. The loading frame adds no
  // time of its own, as the check for exactly 0 below requires.
  manager->setTimeInLevel(12);

  manager->tick(kFrame);
  EXPECT_EQ(manager->getLevelScriptName(), "fixture-level");
  EXPECT_EQ(manager->getLevelToLoad(), "");
  // The fixture records the argument of its init function: false for a normal load, true when a
  // checkpoint is being restored.
  EXPECT_EQ(levelEval("initCalls[1]"), "false");
  EXPECT_EQ(levelEval("#initCalls"), "1");
  EXPECT_EQ(levelEval("type(lerp)"), "function");  // common.lua ran first
  EXPECT_FALSE(manager->getPaused());
  EXPECT_TRUE(manager->getGameLayer()->isVisible());
  EXPECT_EQ(listener.levelStarts, 1);
  EXPECT_EQ(manager->getTimeInLevel(), 0);

  manager->tick(kFrame);
  EXPECT_EQ(listener.levelStarts, 1);
}

TEST_F(KovoGameManagerTest, LevelScriptsReachTheGameManager) {
  startUp();
  manager->setStoryDifficultyLevel(kDifficulty_Hard);
  manager->setLevelScriptName("fixture-level");
  EXPECT_EQ(levelEval("game() == KovoGameManager:getSharedKovoGameManager()"), "true");
  EXPECT_EQ(levelEval("game():getStoryDifficultyLevel()"), "2");
  EXPECT_EQ(levelEval("game():getGameMode()"), "0");
  EXPECT_EQ(levelEval("game():getEnemyRPGProgress()"), "1");
  // The results of these calls are ignored; what counts is their effect on the manager. Without a
  // function name, the restart checkpoint leaves the name empty.
  levelEval("game():setRestartCheckpoint()");
  EXPECT_EQ(manager->getCheckpointFunction(), "");
  levelEval("game():setCheckpointFunction('onCheckpoint')");
  EXPECT_EQ(manager->getCheckpointFunction(), "onCheckpoint");
  levelEval("game():setBackdropFile('street')");
  EXPECT_EQ(manager->getBackdropFile(), "street");
  EXPECT_EQ(levelEval("game():getMusicManager() ~= nil"), "true");
  // A script can neither create a second manager nor delete the one in use. Both attempts come
  // back as Lua errors and the program goes on.
  EXPECT_NE(levelEval("KovoGameManager:new()").find("a GameManager already exists"), std::string::npos);
  EXPECT_NE(levelEval("game():delete()").find("the GameManager is in use"), std::string::npos);
}

TEST_F(KovoGameManagerTest, EveryLevelLoadGetsAFreshScriptState) {
  startUp();
  manager->setLevelScriptName("fixture-level");
  KovoScriptEngine* first = manager->getScriptEngine();
  // A call to rawset is an expression, so it can set a global where an assignment could not stand.
  levelEval("tostring(rawset(_G, 'leftOver', 1))");
  manager->setLevelScriptName("fixture-level");
  // Each load installs another engine, so an engine pointer must not be kept across a load.
  EXPECT_NE(manager->getScriptEngine(), first);
  EXPECT_EQ(levelEval("leftOver"), "nil");
}

TEST_F(KovoGameManagerTest, EmptyLevelNameLoadsNothing) {
  startUp();
  manager->setLevelScriptName("arena-fixture");
  ASSERT_EQ(manager->getGameMode(), kKovoGameMode_Arena);
  manager->setPaused(true);
  KovoScriptEngine* engine = manager->getScriptEngine();

  // The mode still follows the name, and an empty name means story mode. The engine and the pause
  // stay as they were, and the one level start counted is that of the arena level.
  manager->setLevelScriptName("");
  EXPECT_EQ(manager->getGameMode(), kKovoGameMode_Story);
  EXPECT_EQ(manager->getScriptEngine(), engine);
  EXPECT_TRUE(manager->getPaused());
  EXPECT_EQ(listener.levelStarts, 1);
}

TEST_F(KovoGameManagerTest, MissingScriptsAreLoggedAndTheLevelStillRuns) {
  startUp();
  eng::LogCapture log;
  manager->setLevelScriptName("no-such-level");
  EXPECT_TRUE(log.contains("ERROR: Unable to execute level script no-such-level.lua"));
  // A failed script load does not hold up the rest: the pause is lifted and the level start
  // announced.
  EXPECT_FALSE(manager->getPaused());
  EXPECT_EQ(listener.levelStarts, 1);

  // One character over the limit is enough for the name to be refused.
  EXPECT_FALSE(manager->loadLevelScript(std::string(KovoGameManager::kMaxLevelNameLength + 1, 'a'), false));
}

TEST_F(KovoGameManagerTest, GameModeAndSpeedFollowTheLevelNameAndDifficulty) {
  startUp();
  struct Case {
    const char* level;
    int difficulty;
    tKovoGameModeType mode;
    float speed;
    float enemyProgress;
  };
  // A lower-case "arena" anywhere in the name selects arena mode, so "street-arena-2" matches and
  // "Arena" does not. Arena levels run at speed 1.0 with progress 0.5 at either difficulty tried
  // here. Story levels go from 1.0 through 1.075 to 1.15 and from 0 through 0.5 to 1, and the
  // out-of-range difficulty gets the values of easy.
  const Case cases[] = {
      {"arena-fixture", kDifficulty_Hard, kKovoGameMode_Arena, 1.0f, 0.5f},
      {"street-arena-2", kDifficulty_Easy, kKovoGameMode_Arena, 1.0f, 0.5f},
      {"Arena", kDifficulty_Normal, kKovoGameMode_Story, 1.075f, 0.5f},
      {"level-1", kDifficulty_Hard, kKovoGameMode_Story, 1.15f, 1.0f},
      {"level-1", kDifficulty_Normal, kKovoGameMode_Story, 1.075f, 0.5f},
      {"level-1", kDifficulty_Easy, kKovoGameMode_Story, 1.0f, 0.0f},
      {"level-1", kDifficulty_MAX, kKovoGameMode_Story, 1.0f, 0.0f},
  };
  eng::LogCapture log;  // the story names have no scripts
  for (const Case& c : cases) {
    manager->setStoryDifficultyLevel(c.difficulty);
    manager->setLevelScriptName(c.level);
    EXPECT_EQ(manager->getGameMode(), c.mode) << c.level;
    EXPECT_FLOAT_EQ(manager->getGameSpeedMod(), c.speed) << c.level;
    EXPECT_FLOAT_EQ(manager->getEnemyRPGProgress(), c.enemyProgress) << c.level;
    // The descriptors read the progress from the shared services, so the value there has to change
    // along with the manager's.
    EXPECT_FLOAT_EQ(KovoDescServices::getShared().getEnemyRPGProgress(), c.enemyProgress) << c.level;
  }
}

TEST_F(KovoGameManagerTest, DifficultySetsTheSpeedAtOnce) {
  // Works without start-up and without a level.
  manager->setStoryDifficultyLevel(kDifficulty_Hard);
  EXPECT_FLOAT_EQ(manager->getGameSpeedMod(), 1.15f);
}

TEST_F(KovoGameManagerTest, ActorDescriptorsAreLoadedOncePerFile) {
  KovoActorDesc* hero = manager->actorDescWithFile("hero.plist");
  ASSERT_TRUE(hero);
  // The second request must return the same object without adding a reference, so asking
  // repeatedly does not pile up counts.
  const int references = hero->getReferenceCount();
  EXPECT_EQ(manager->actorDescWithFile("hero.plist"), hero);
  EXPECT_EQ(hero->getReferenceCount(), references);
  EXPECT_NE(manager->actorDescWithFile("thug.plist"), hero);
}

TEST_F(KovoGameManagerTest, NumContinuesLiveInTheSettings) {
  manager->setNumContinues(3);
  EXPECT_EQ(eng::Settings::getInstance().getIntegerForKey("NumStoryModeContinues"), 3);
  // Written past the manager, to show that it reads the settings at each call and keeps no copy
  // that could go stale.
  eng::Settings::getInstance().setIntegerForKey("NumStoryModeContinues", 5);
  EXPECT_EQ(manager->getNumContinues(), 5);
}

TEST_F(KovoGameManagerTest, PersistentCheckpointSavesAndRestoresInRegistrationOrder) {
  startUp();
  manager->setStoryDifficultyLevel(kDifficulty_Normal);
  manager->setLevelScriptName("fixture-level");
  manager->setBackdropFile("fixture-backdrop");
  manager->setTriggerStates("10");
  manager->setTimeInLevel(42.5f);

  eng::LogCapture log;
  // Saves the values to the settings. The function name is saved with them but is empty in the
  // manager afterwards, unlike with a restart checkpoint.
  manager->setCheckpoint("onCheckpoint");
  EXPECT_TRUE(log.contains("Restart - Save levelScript: fixture-level"));
  EXPECT_TRUE(log.contains("Restart - Save checkpointFunction: onCheckpoint"));
  EXPECT_TRUE(log.contains("Restart - Save timeInLevel: 42.50"));
  EXPECT_TRUE(log.contains("Restart - Save storyDifficultyLevel: 1"));
  EXPECT_EQ(manager->getCheckpointFunction(), "");
  EXPECT_TRUE(manager->getRestartManager()->getHasUserDefaultCheckpoint());

  // Each value is changed so that a restored one can be told from one that was never touched.
  manager->setStoryDifficultyLevel(kDifficulty_Easy);
  manager->setTriggerStates("00");
  manager->setTimeInLevel(99);
  log.clear();
  // True restores from the settings, false from the values kept in memory.
  manager->restoreCheckpoint(true);

  // The level script has to come first, because loading a level zeroes the clock: restored
  // earlier, the 42.5 seconds would be lost. The checkpoint function is called last, when all
  // saved values are back in place.
  const size_t levelLoaded = lineIndex(log, "Restart - Load levelScript: fixture-level");
  const size_t backdrop = lineIndex(log, "Restart - Load backdropFile: fixture-backdrop");
  const size_t function = lineIndex(log, "Restart - Load checkpointFunction: onCheckpoint");
  const size_t triggers = lineIndex(log, "Restart - Load triggerStates: 10");
  const size_t clock = lineIndex(log, "Restart - Load timeInLevel: 42.50");
  const size_t difficulty = lineIndex(log, "Restart - Load storyDifficultyLevel: 1");
  const size_t called = lineIndex(log, "Restoring checkpoint via Lua function 'onCheckpoint'");
  // A missing line has the index lines().size(). With the last line known to exist, the chain of
  // strict comparisons below also proves that the earlier ones do.
  ASSERT_LT(called, log.lines().size());
  EXPECT_LT(levelLoaded, backdrop);
  EXPECT_LT(backdrop, function);
  EXPECT_LT(function, triggers);
  EXPECT_LT(triggers, clock);
  EXPECT_LT(clock, difficulty);
  EXPECT_LT(difficulty, called);

  EXPECT_EQ(levelEval("initCalls[1]"), "true");
  EXPECT_EQ(levelEval("checkpointCalls[1]"), "true");
  EXPECT_EQ(manager->getTriggerStates(), "10");
  EXPECT_FLOAT_EQ(manager->getTimeInLevel(), 42.5f);  // after the reload zeroed it
  // The speed follows the restored difficulty: 1.075 is normal, while easy, set before the
  // restore, would give 1.0.
  EXPECT_FLOAT_EQ(manager->getGameSpeedMod(), 1.075f);
  EXPECT_FALSE(manager->getIsRestarting());
  EXPECT_FALSE(manager->getPaused());
  // The level's init asked for a checkpoint during the restore: ignored.
  EXPECT_EQ(eng::Settings::getInstance().getStringForKey("checkpointFunction"), "onCheckpoint");
}

TEST_F(KovoGameManagerTest, RestartCheckpointStaysInMemory) {
  startUp();
  manager->setLevelScriptName("fixture-level");
  manager->setTimeInLevel(7);
  // A marker in the settings. The restart checkpoint must neither overwrite this 1 nor read it
  // back.
  eng::Settings::getInstance().setFloatForKey("timeInLevel", 1);
  eng::LogCapture log;
  manager->setRestartCheckpoint("onCheckpoint");
  EXPECT_EQ(manager->getCheckpointFunction(), "onCheckpoint");
  EXPECT_FALSE(log.contains("Restart - Save timeInLevel: 7.00"));
  EXPECT_FLOAT_EQ(eng::Settings::getInstance().getFloatForKey("timeInLevel"), 1);

  manager->setTimeInLevel(30);
  manager->restoreCheckpoint(false);
  EXPECT_TRUE(log.contains("Restoring checkpoint via Lua function 'onCheckpoint'"));
  EXPECT_EQ(levelEval("checkpointCalls[1]"), "true");
  // 7 is the value held in memory; 30 would mean nothing was restored, and 1 that the settings
  // were read.
  EXPECT_FLOAT_EQ(manager->getTimeInLevel(), 7);
}

TEST_F(KovoGameManagerTest, CheckpointValuesAreRemovedWithTheManager) {
  startUp();
  // A reference of the test's own keeps the restart manager alive after the game manager, so its
  // list can still be examined.
  eng::RefPtr<RestartManager> restart = manager->getRestartManager();
  manager->removeFromParent();
  manager = nullptr;
  EXPECT_TRUE(restart->getRestartDelegates().empty());
  manager = eng::RefPtr<KovoGameManager>::adopt(new KovoGameManager());  // for TearDown
}

using KovoGameManagerDeathTest = KovoGameManagerTest;

// The alias gives these tests a suite name ending in DeathTest, which GoogleTest runs ahead of the
// other suites. A script that loads but has no init stops the program, whereas a missing script is
// only logged.
TEST_F(KovoGameManagerDeathTest, LevelScriptWithoutInitStops) {
  startUp();
  EXPECT_DEATH(manager->setLevelScriptName("no-init-level"), "levelHasInit");
}

TEST_F(KovoGameManagerDeathTest, MissingActorDescriptorStops) {
  EXPECT_DEATH(manager->actorDescWithFile("no-such-fighter.plist"), "Unable to load actor descriptor");
}

}  // namespace
