/*
 * Turns argument lists into options or an error text and checks both outcomes. Most tests hand
 * CommandLine::parse a vector that holds just the arguments, look at ok() or error, and then read
 * the options. The argc/argv overload and the usage text are checked on their own at the end. The
 * tests share no state, so they can run in any order.
 */
#include "app/desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovo {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
  const auto result = CommandLine::parse(Args{"--headless", "--frames", "120", "--seed", "42", "--assets", "a",
                                              "--assets", "b", "--data-dir", "/tmp/d", "--log", "out.log",
                                              "--level", "level-1", "--preview", "title-screen", "--timeline",
                                              "open", "--at", "0.5", "--debug-boxes", "--continue"});
  ASSERT_TRUE(result.ok()) << result.error;
  const CommandLineOptions& o = result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120u);
  EXPECT_EQ(o.seed, 42u);
  // A repeated --assets adds a folder instead of replacing the first, and the order given is kept.
  EXPECT_EQ(o.assetRoots, (Args{"a", "b"}));
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.logFile, "out.log");
  EXPECT_EQ(o.level, "level-1");
  EXPECT_EQ(o.previewDocument, "title-screen");
  EXPECT_EQ(o.previewTimeline, "open");
  EXPECT_EQ(o.previewAt, 0.5f);
  EXPECT_TRUE(o.debugBoxes);
  EXPECT_TRUE(o.continueGame);
  EXPECT_FALSE(o.help);
}

TEST(CommandLine, DefaultsWithoutOptions) {
  const auto result = CommandLine::parse(Args{});
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.options.headless);
  // frames and seed are optionals, so an option that was not given can be told apart from an
  // explicit 0.
  EXPECT_FALSE(result.options.frames.has_value());
  EXPECT_FALSE(result.options.seed.has_value());
  EXPECT_TRUE(result.options.assetRoots.empty());
  EXPECT_FALSE(result.options.debugBoxes);
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
  struct Case {
    Args args;
    const char* error;
  };
  // Texts are compared whole, so the quotes and the placeholder after the option (N, DIR, FILE)
  // count too. The 23-digit seed does not fit in 64 bits and must be refused, not wrapped. In the
  // last three rows the values are fine by themselves, but a companion option is missing.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"level1"}, "unknown option 'level1'"},
      {{"--frames"}, "--frames needs N"},
      {{"--headless", "--assets"}, "--assets needs DIR"},
      {{"--frames", "ten"}, "bad value 'ten' for --frames N"},
      {{"--frames", "-1"}, "bad value '-1' for --frames N"},
      {{"--frames", "12x"}, "bad value '12x' for --frames N"},
      {{"--frames", ""}, "bad value '' for --frames N"},
      {{"--seed", "99999999999999999999999"}, "bad value '99999999999999999999999' for --seed N"},
      {{"--log", ""}, "bad value '' for --log FILE"},
      {{"--level", ""}, "bad value '' for --level NAME"},
      {{"--at", "soon"}, "bad value 'soon' for --at SECONDS"},
      {{"--at", "-0.5"}, "bad value '-0.5' for --at SECONDS"},
      {{"--digest", "d.txt"}, "--digest needs --scenario"},
      {{"--timeline", "open"}, "--timeline needs --preview"},
      {{"--preview", "doc", "--at", "0.5"}, "--at needs --timeline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(CommandLine::parse(c.args).error, c.error);
  }
}

TEST(CommandLine, SkipsTheProgramName) {
  const char* argv[] = {"kovo", "--help"};
  // The first element must be skipped: read as an option, "kovo" would be refused just as 'level1'
  // is above.
  const auto result = CommandLine::parse(2, argv);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.options.help);
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = CommandLine::usage("kovo");
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(usage.rfind("usage: kovo [options]\n", 0), 0u);
  for (const char* option : {"--headless", "--frames N", "--seed N", "--assets DIR", "--data-dir DIR", "--log FILE",
                             "--level NAME", "--preview DOC", "--timeline NAME", "--at SECONDS", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace kovo
