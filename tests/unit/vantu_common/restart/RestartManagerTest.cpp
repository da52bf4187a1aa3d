/*
 * Checks a restart manager that reads registered values through getters at a checkpoint and puts
 * them back through setters. There are two routes: a snapshot in memory, and a persistent one in
 * the settings that is guarded by a stored flag. Most tests register the owner's five values,
 * save, overwrite the owner, load, and then compare the owner. The captured log lines show the
 * order of the work and which route ran.
 */
#include "vantu_common/restart/RestartManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"

namespace {

// An owner with one value of every checkpoint type.
struct Owner {
  bool getInputConnected() const { return inputConnected; }
  void setInputConnected(bool value) { inputConnected = value; }
  int getScore() const { return score; }
  void setScore(int value) { score = value; }
  float getTimeInLevel() const { return timeInLevel; }
  void setTimeInLevel(float value) { timeInLevel = value; }
  const std::string& getLevelScript() const { return levelScript; }
  void setLevelScript(const std::string& value) { levelScript = value; }
  eng::Point getPosition() const { return position; }
  void setPosition(const eng::Point& value) { position = value; }

  // setOwner fills this struct with a braced list, so the order of the fields must match the order
  // used there.
  bool inputConnected = false;
  int score = 0;
  float timeInLevel = 0;
  std::string levelScript;
  eng::Point position;
};

class RestartManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without open
    // settings and a manager. The settings are opened first because the manager reads the
    // checkpoint flag from them when it is created.
    ASSERT_TRUE(settings.open(dataFolder / "settings.sqlite"));
    manager = RestartManager::create(settings);
    ASSERT_NE(manager, nullptr);
  }

  void TearDown() override {
    // Managers are created on the fixture's settings. They are let go here, along with what the
    // autorelease pool holds, while the settings still exist.
    manager = nullptr;
    eng::AutoreleasePool::getInstance().drain();
  }

  // The order of these calls is the order in which values are saved, loaded and logged, and the
  // expected log lines depend on it.
  void registerEveryType() {
    manager->addRestartDelegate("levelScript", &owner, &Owner::getLevelScript, &Owner::setLevelScript);
    manager->addRestartDelegate("playerPos", &owner, &Owner::getPosition, &Owner::setPosition);
    manager->addRestartDelegate("playerInputConnected", &owner, &Owner::getInputConnected,
                                &Owner::setInputConnected);
    manager->addRestartDelegate("playerScore", &owner, &Owner::getScore, &Owner::setScore);
    manager->addRestartDelegate("timeInLevel", &owner, &Owner::getTimeInLevel, &Owner::setTimeInLevel);
  }

  void setOwner(const std::string& script, eng::Point position, bool connected, int score, float time) {
    // Assigns into the existing object, because the delegates were registered with its address.
    owner = Owner{connected, score, time, script, position};
  }

  void expectOwner(const std::string& script, eng::Point position, bool connected, int score, float time) {
    EXPECT_EQ(owner.levelScript, script);
    EXPECT_EQ(owner.position.x, position.x);
    EXPECT_EQ(owner.position.y, position.y);
    EXPECT_EQ(owner.inputConnected, connected);
    EXPECT_EQ(owner.score, score);
    EXPECT_EQ(owner.timeInLevel, time);
  }

  TempFolder dataFolder;
  eng::Settings settings;
  eng::LogCapture log;
  eng::RefPtr<RestartManager> manager;
  Owner owner;
};

TEST_F(RestartManagerTest, PersistentSaveWritesEveryKeyInRegistrationOrderAndFlushes) {
  registerEveryType();
  setOwner("level-1.lua", {12.5f, 40}, true, 1200, 93.456f);
  manager->saveCheckpointToUserDefault();

  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Restart - Save levelScript: level-1.lua",
                             "Restart - Save playerPos: 12.50,40.00",
                             "Restart - Save playerInputConnected: true",
                             "Restart - Save playerScore: 1200",
                             "Restart - Save timeInLevel: 93.46",
                         }));
  EXPECT_TRUE(manager->getHasUserDefaultCheckpoint());

  eng::Settings reopened;
  // Reading through a second Settings object shows that the values reached the file and not just
  // the first object's memory.
  settings.close();
  ASSERT_TRUE(reopened.open(dataFolder / "settings.sqlite"));
  EXPECT_TRUE(reopened.getBoolForKey("hasCheckpoint"));
  EXPECT_EQ(reopened.getStringForKey("levelScript"), "level-1.lua");
  EXPECT_EQ(reopened.getFloatForKey("playerPos_X"), 12.5f);
  EXPECT_EQ(reopened.getFloatForKey("playerPos_Y"), 40.0f);
  EXPECT_TRUE(reopened.getBoolForKey("playerInputConnected"));
  EXPECT_EQ(reopened.getIntegerForKey("playerScore"), 1200);
  EXPECT_EQ(reopened.getFloatForKey("timeInLevel"), 93.456f);
}

TEST_F(RestartManagerTest, PersistentLoadRestoresEveryOwnerInOrder) {
  registerEveryType();
  setOwner("level-2.lua", {-3, 7.25f}, false, 5, 1.5f);
  manager->saveCheckpointToUserDefault();
  setOwner("other.lua", {1, 1}, true, 99, 42);
  // Drops the lines written by the save, so that only the load is compared. Those lines come in
  // pairs for each id, not as all the reads followed by all the setters.
  log.clear();

  manager->loadCheckpointFromUserDefault();
  expectOwner("level-2.lua", {-3, 7.25f}, false, 5, 1.5f);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Restart - Load levelScript: level-2.lua",
                             "Restart - load value for levelScript",
                             "Restart - Load playerPos: -3.00,7.25",
                             "Restart - load value for playerPos",
                             "Restart - Load playerInputConnected: false",
                             "Restart - load value for playerInputConnected",
                             "Restart - Load playerScore: 5",
                             "Restart - load value for playerScore",
                             "Restart - Load timeInLevel: 1.50",
                             "Restart - load value for timeInLevel",
                         }));
}

// Nothing snapshot yet, and a store flagged as holding a checkpoint without its keys.
TEST_F(RestartManagerTest, LoadingWhatWasNeverSavedGivesZeroValues) {
  // The flag has to be stored before the new manager is created, since it is read at that point.
  // Without it the persistent load would do nothing and the owner would keep its values.
  settings.setBoolForKey("hasCheckpoint", true);
  manager = RestartManager::create(settings);
  registerEveryType();
  using Load = void (RestartManager::*)();
  for (Load load : {&RestartManager::loadCheckpoint, &RestartManager::loadCheckpointFromUserDefault}) {
    // Set again for each route, so the zeros left by the first load cannot make the second one
    // pass.
    setOwner("level-1.lua", {4, 5}, true, 3, 2);
    (manager.get()->*load)();
    expectOwner("", {0, 0}, false, 0, 0);
  }
}

TEST_F(RestartManagerTest, MemorySnapshotLeavesTheSettingsAlone) {
  registerEveryType();
  setOwner("level-1.lua", {12.5f, 40}, true, 10, 3);
  manager->saveCheckpoint();
  setOwner("level-3.lua", {0, 1}, false, 20, 8);
  manager->loadCheckpoint();

  expectOwner("level-1.lua", {12.5f, 40}, true, 10, 3);
  EXPECT_FALSE(manager->getHasUserDefaultCheckpoint());
  // Getting the fallback back means the key was never written.
  EXPECT_EQ(settings.getStringForKey("levelScript", "none"), "none");
  // Only the persistent save logs these lines, while the setter line below is logged by both kinds
  // of load.
  EXPECT_FALSE(log.contains("Restart - Save"));
  EXPECT_TRUE(log.contains("Restart - load value for timeInLevel"));
}

// Clearing the checkpoint only turns the flag off. The saved keys stay in the settings, but a load
// neither reads them nor calls a setter while the flag is off.
TEST_F(RestartManagerTest, WithoutAPersistentCheckpointNothingLoads) {
  registerEveryType();
  setOwner("level-1.lua", {4, 5}, true, 3, 2);
  manager->saveCheckpointToUserDefault();
  manager->clearUserDefaultCheckpoint();
  setOwner("level-9.lua", {9, 9}, false, 9, 9);
  log.clear();

  manager->loadCheckpointFromUserDefault();
  expectOwner("level-9.lua", {9, 9}, false, 9, 9);
  EXPECT_TRUE(log.lines().empty());
  // The fallback is true, so a false result means the flag is stored as false and not just
  // missing.
  EXPECT_FALSE(settings.getBoolForKey("hasCheckpoint", true));
  EXPECT_EQ(settings.getStringForKey("levelScript"), "level-1.lua");
}

// Each new manager is created on the same settings, so it sees a change only if the first manager
// wrote the flag through at once.
TEST_F(RestartManagerTest, TheCheckpointFlagIsReadAtInit) {
  manager->setHasUserDefaultCheckpoint(true);
  EXPECT_TRUE(RestartManager::create(settings)->getHasUserDefaultCheckpoint());
  manager->clearUserDefaultCheckpoint();
  EXPECT_FALSE(RestartManager::create(settings)->getHasUserDefaultCheckpoint());
}

// Ids need not be unique, and one removal takes a single entry. The delegate for second is the one
// left: it saves 2, the variable is set to 0, and the load brings back 2. An unknown id returns
// false and leaves the list as it was.
TEST_F(RestartManagerTest, RemovingTakesTheFirstDelegateWithTheId) {
  int first = 1;
  int second = 2;
  manager->addRestartDelegate("score", RestartDelegate<int>::Getter([&] { return first; }),
                              RestartDelegate<int>::Setter([&](int value) { first = value; }));
  manager->addRestartDelegate("score", RestartDelegate<int>::Getter([&] { return second; }),
                              RestartDelegate<int>::Setter([&](int value) { second = value; }));
  ASSERT_EQ(manager->getRestartDelegates().size(), 2u);

  EXPECT_FALSE(manager->removeRestartDelegate("never-registered"));
  EXPECT_EQ(manager->getRestartDelegates().size(), 2u);

  EXPECT_TRUE(manager->removeRestartDelegate("score"));
  manager->saveCheckpoint();
  second = 0;
  manager->loadCheckpoint();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(first, 1);
}

// The first setter removes the entry that comes after it and registers a new one under the same
// id, all while the load is running. The load therefore has to cope with its list changing
// underneath it. The setter must run just once, and the list must end with two entries.
TEST_F(RestartManagerTest, ASetterMayRegisterAndRemoveValuesDuringALoad) {
  int reloads = 0;
  manager->addRestartDelegate("levelScript", RestartDelegate<std::string>::Getter([] { return "level-1.lua"; }),
                              RestartDelegate<std::string>::Setter([&](std::string) {
                                ++reloads;
                                manager->removeRestartDelegate("timeInLevel");
                                manager->addRestartDelegate("timeInLevel", &owner, &Owner::getTimeInLevel,
                                                            &Owner::setTimeInLevel);
                              }));
  manager->addRestartDelegate("timeInLevel", &owner, &Owner::getTimeInLevel, &Owner::setTimeInLevel);
  manager->saveCheckpoint();
  manager->loadCheckpoint();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(manager->getRestartDelegates().size(), 2u);
}

}  // namespace
