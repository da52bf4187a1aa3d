/*
 * Checks that a broken assertion ends the process, that the message box variant only logs, and
 * that captured log lines come without their final newline.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

TEST(Assert, BrokenConditionStopsNamingFileFunctionAndCondition) {
  // The death test runs the statement in a child process and matches its stderr against a regular
  // expression, hence the escaped plus.
  EXPECT_DEATH(KOVO_ASSERT(1 + 1 == 3), "1 \\+ 1 == 3.*AssertTest.cpp.*TestBody");
}

TEST(Assert, MessageBoxErrorIsLoggedAndReturns) {
  eng::LogCapture capture;
  KOVO_ASSERT_BOX();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("Assert error: tests/unit/engine/core/AssertTest.cpp function:TestBody line:"),
            std::string::npos)
      << capture.lines()[0];
}

TEST(Log, LinesLoseOneTrailingNewlineAndReachCaptures) {
  eng::LogCapture capture;
  KOVO_LOG("Failed to create %s!\n", "BotManager");
  KOVO_LOG("plain");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Failed to create BotManager!", "plain"}));
}
