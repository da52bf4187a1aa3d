/*
 * Pins the text, number and sprite list helpers of HandyFunctions, mostly with tables of inputs
 * and expected results at the edges: empty text, trailing separators, values beyond int. Arrays of
 * strings are flattened by joined() and compared as one text. The helpers that need no files run
 * as plain tests; those that read assets use DataTest, which sets the search roots and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "DataTestSupport.h"
#include "data/HandyFunctions.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"

namespace {

TEST(HandyFunctionsTest, LerpDoesNotClamp) {
  EXPECT_FLOAT_EQ(HandyFunctions::lerp(1.5f, 10, 20), 25);
  EXPECT_FLOAT_EQ(HandyFunctions::lerp(0, 10, 20), 10);
  EXPECT_FLOAT_EQ(HandyFunctions::lerp(-1, 10, 20), 0);
}

TEST(HandyFunctionsTest, TruncateToIntGoesTowardZeroAndSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Converting a float beyond the int range is undefined in C++, so such values must be caught
  // first: 1e10 ends at the largest int, and NaN, which lies near neither end, becomes 0.
  const std::pair<float, int> cases[] = {
      {2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {1e10f, kMax}, {-1e10f, kMin},
      {std::numeric_limits<float>::infinity(), kMax}, {-std::numeric_limits<float>::infinity(), kMin},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(HandyFunctions::truncateToInt(value), expected) << value;
}

TEST(HandyFunctionsTest, StringToArraySplitsAtEverySeparator) {
  struct Case {
    const char* text;
    const char* pieces;
    size_t count;
  };
  // A separator closes a piece, so a trailing one adds nothing while a leading or doubled one
  // gives an empty piece: "a\n\nb\n" is a, empty, b. A carriage return stays in its piece.
  const Case cases[] = {
      {"a\n\nb\n", "a||b", 3},
      {"\na", "|a", 2},
      {"a\r\nb", "a\r|b", 2},
      {"", "", 0},
      {"one", "one", 1},
  };
  for (const Case& c : cases) {
    eng::Array* pieces = HandyFunctions::stringToArray(c.text, '\n');
    // The count is checked on its own because no pieces and one empty piece both join to an empty
    // string.
    EXPECT_EQ(pieces->count(), c.count) << c.text;
    EXPECT_EQ(joined(pieces), c.pieces) << c.text;
  }
}

TEST(HandyFunctionsTest, CsvLineFieldsEndAtUnquotedCommas) {
  struct Case {
    const char* line;
    bool dropQuotedCommas;
    const char* fields;
    size_t count;
  };
  // Only a comma outside quotes stores a field, so text after the last comma is not returned:
  // "a,1,2" gives a and 1. Quotes are dropped wherever they stand, and spaces are kept.
  const Case cases[] = {
      {"a,1,2", true, "a|1", 2},
      {"a,1,2,", true, "a|1|2", 3},
      {"a,,3,", true, "a||3", 3},
      {"\"1,000\",x,", true, "1000|x", 2},
      {"\"1,000\",x,", false, "1,000|x", 2},
      {"a\"b\"c,", true, "abc", 1},
      {" a ,", true, " a ", 1},
      {"no comma", true, "", 0},
  };
  for (const Case& c : cases) {
    eng::Array* fields = HandyFunctions::cvsLineToArray(c.line, c.dropQuotedCommas);
    EXPECT_EQ(fields->count(), c.count) << c.line;
    EXPECT_EQ(joined(fields), c.fields) << c.line;
  }
}

TEST(HandyFunctionsTest, OverlongCsvFieldsAreCut) {
  bool truncated = false;
  const std::string longField(300, 'x');
  // The cut applies to the one field: parsing goes on behind it and still finds b.
  eng::Array* fields = HandyFunctions::cvsLineToArray("a," + longField + ",b,", true, &truncated);
  EXPECT_TRUE(truncated);
  ASSERT_EQ(fields->count(), 3u);
  EXPECT_EQ(fields->at<eng::String>(1)->getText(), std::string(HandyFunctions::kMaxCsvFieldLength, 'x'));
  EXPECT_EQ(fields->at<eng::String>(2)->getText(), "b");

  // The flag is still true from the call above, so this shows that a call without a cut resets it.
  HandyFunctions::cvsLineToArray("a,b,", true, &truncated);
  EXPECT_FALSE(truncated);
}

TEST(HandyFunctionsTest, FormatScoreGroupsThousands) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {-123456, "-123,456"}, {-1000, "-1,000"}, {-999, "-999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(HandyFunctions::formatScore(value), text) << value;
}

TEST(HandyFunctionsTest, SortAlphaNumericIsByteWise) {
  // In byte order capitals come before small letters: Z is 90 and a is 97, so Zeta precedes alpha.
  eng::String* a = eng::String::create("Zeta");
  eng::String* b = eng::String::create("alpha");
  EXPECT_LT(HandyFunctions::sortAlphaNumeric(a, b), 0);
  EXPECT_GT(HandyFunctions::sortAlphaNumeric(b, a), 0);
  EXPECT_EQ(HandyFunctions::sortAlphaNumeric(a, a), 0);
}

class HandyFunctionsFileTest : public DataTest {};

TEST_F(HandyFunctionsFileTest, LoadTextFileReadsWholeFilesOrNothing) {
  EXPECT_EQ(HandyFunctions::loadTextFile("stats.csv").substr(0, 5), "Type,");
  EXPECT_EQ(HandyFunctions::loadTextFile("no-such-file.txt"), "");
}

TEST_F(HandyFunctionsFileTest, SpriteFrameListsAreSortedAndFiltered) {
  eng::Array* names = HandyFunctions::allSpriteFramesKeysInFile("sprites/hero.plist");
  ASSERT_NE(names, nullptr);
  ASSERT_GT(names->count(), 1u);
  for (size_t i = 1; i < names->count(); ++i) {
    // Strictly less, so the list holds no name twice either.
    EXPECT_LT(HandyFunctions::sortAlphaNumeric(names->objectAtIndex(i - 1), names->objectAtIndex(i)), 0);
  }
  eng::Array* idle = HandyFunctions::allSpriteFramesInFile("sprites/hero.plist", "hero_idle_");
  EXPECT_GT(idle->count(), 0u);
  EXPECT_LT(idle->count(), names->count());
  EXPECT_NE(idle->at<eng::SpriteFrame>(0), nullptr);
  EXPECT_EQ(HandyFunctions::allSpriteFramesInFile("sprites/hero.plist", nullptr)->count(), names->count());
}

TEST_F(HandyFunctionsFileTest, ASheetWithoutFramesIsLogged) {
  eng::LogCapture log;
  EXPECT_EQ(HandyFunctions::allSpriteFramesKeysInFile("fixture-nonames.plist"), nullptr);
  EXPECT_TRUE(log.contains("ERROR: Unable to open sprites file fixture-nonames.plist"));
  // For the same sheet the names come back as null but the frames as an empty array, so only the
  // names need a null check.
  EXPECT_EQ(HandyFunctions::allSpriteFramesInFile("fixture-nonames.plist", nullptr)->count(), 0u);
}

}  // namespace
