#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

using eng::Settings;

// Values every child writes before it starts its loop.
void writeKnownSet(Settings& settings) {
  settings.setBoolForKey("hasCheckpoint", true);
  settings.setIntegerForKey("NumStoryModeContinues", 3);
  settings.setFloatForKey("timeInLevel", 61.25f);
  settings.setStringForKey("levelScript", "level-2.lua");
}

void expectKnownSet(const Settings& settings) {
  EXPECT_TRUE(settings.getBoolForKey("hasCheckpoint", false));
  EXPECT_EQ(settings.getIntegerForKey("NumStoryModeContinues", 0), 3);
  EXPECT_EQ(settings.getFloatForKey("timeInLevel", 0), 61.25f);
  EXPECT_EQ(settings.getStringForKey("levelScript", ""), "level-2.lua");
}

std::string payloadFor(int round) { return std::string(static_cast<size_t>(50 + round % 200), 'a' + round % 26); }

// The child: after every flush that returned, it reports the round number
// through the pipe. Round 0 is the known set.
[[noreturn]] void runWriter(const std::string& path, int reportFd) {
  eng::Log::setEchoToStderr(false);
  Settings settings;
  if (!settings.open(path)) _exit(2);
  writeKnownSet(settings);
  for (int round = 0;; ++round) {
    if (round > 0) {
      settings.setIntegerForKey("round", round);
      settings.setStringForKey("payload" + std::to_string(round % 50), payloadFor(round));
      settings.setDoubleForKey("progress", round * 0.5);
    }
    if (!settings.flush()) _exit(3);
    if (write(reportFd, &round, sizeof round) != sizeof round) _exit(4);
  }
}

// The last round the child reported, or -1.
int readLastReport(int fd) {
  int last = -1;
  int round = 0;
  while (read(fd, &round, sizeof round) == sizeof round) last = round;
  return last;
}

std::string integrityOf(const std::string& path) {
  sqlite3* database = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(database);
  return verdict;
}

TEST(SettingsKill, UnflushedValuesAreLostWhenTheProcessDies) {
  TempFolder temp;
  std::string path = temp / "settings.sqlite";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Settings settings;
    settings.open(path);
    settings.setIntegerForKey("flushed", 1);
    settings.flush();
    settings.setIntegerForKey("unflushed", 1);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Settings settings;
  ASSERT_TRUE(settings.open(path));
  EXPECT_EQ(settings.getIntegerForKey("flushed", 0), 1);
  EXPECT_EQ(settings.getIntegerForKey("unflushed", 0), 0);
}

// Kills a writing child at random moments; every value it reported as
// flushed must be in the store, and the store must open cleanly. Three kills
// in four wait for the known set to be flushed, so they land in the loop;
// the others may land while the store is being created or first written.
TEST(SettingsKill, FlushedValuesSurviveSigkillAtAnyMoment) {
  constexpr int kKills = 200;
  TempFolder temp;
  std::string path = temp / "settings.sqlite";
  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  for (int kill = 0; kill < kKills; ++kill) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    int delay = delayMicroseconds(random);
    bool afterKnownSet = kill % 4 != 0;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      runWriter(path, report[1]);
    }
    close(report[1]);
    int lastRound = -1;
    if (afterKnownSet) {
      ASSERT_EQ(read(report[0], &lastRound, sizeof lastRound), ssize_t{sizeof lastRound});
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    lastRound = std::max(lastRound, readLastReport(report[0]));
    close(report[0]);

    SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(kill) + " after " +
                 std::to_string(delay) + " us, last round " + std::to_string(lastRound));
    eng::LogCapture log;
    Settings settings;
    ASSERT_TRUE(settings.open(path));
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
    if (lastRound >= 0) expectKnownSet(settings);
    if (lastRound > 0) {
      // The child may have committed one round more than it could report.
      int round = settings.getIntegerForKey("round", -1);
      EXPECT_TRUE(round == lastRound || round == lastRound + 1) << "stored round " << round;
      EXPECT_EQ(settings.getStringForKey("payload" + std::to_string(round % 50), ""), payloadFor(round));
      EXPECT_EQ(settings.getDoubleForKey("progress", -1), round * 0.5);
    }
    settings.close();
    ASSERT_EQ(integrityOf(path), "ok");
    if (HasFailure()) break;
  }
}

}  // namespace
