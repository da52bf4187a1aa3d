/*
 * Checks the table of character values read from a CSV file, where a cell is found by the name of
 * its row and the name of its column. The tests create a table from a fixture file, then compare
 * what a lookup returns and what it writes. They also cover malformed rows, overlong fields and a
 * missing file, none of which keeps the table from being created.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/CharacterSetups.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"

namespace {

class CharacterSetupsTest : public DataTest {};

TEST_F(CharacterSetupsTest, CellsAreFoundByRowAndColumn) {
  CharacterSetups* table = CharacterSetups::create("setups.csv");
  ASSERT_NE(table, nullptr);
  struct Case {
    const char* row;
    const char* column;
    bool found;
    float value;
  };
  const Case cases[] = {
      {"R", "MaxHealth", true, 20},
      {"R", "MinSpeed", false, -1},
      {"Nobody", "MinHealth", false, -1},
      {"Name", "MinHealth", false, -1},  // the header is not a row
      {"Gap", "MinHealth", true, 5},
      {"Gap", "MaxHealth", false, -1},   // the empty cell ended the row
      {"Short", "MinHealth", true, 1},
      {"Short", "MaxHealth", false, -1},  // no comma after the last cell
      {"Words", "MinHealth", true, 1000},
      {"Words", "MaxHealth", true, 0},
  };
  for (const Case& c : cases) {
    // A failed lookup must leave the output alone, so cases that find nothing expect this -1 to
    // remain.
    float value = -1;
    EXPECT_EQ(table->getValue(c.row, c.column, &value), c.found) << c.row << " " << c.column;
    EXPECT_FLOAT_EQ(value, c.value) << c.row << " " << c.column;
  }
}

TEST_F(CharacterSetupsTest, IntegerReadsTruncateTowardZero) {
  CharacterSetups* table = CharacterSetups::create("setups.csv");
  // Both signs are tried, because rounding down and truncating differ only below zero.
  int min = 0, max = 0, untouched = 7;
  EXPECT_TRUE(table->getValue("Trunc", "MinHealth", &min));
  EXPECT_TRUE(table->getValue("Trunc", "MaxHealth", &max));
  EXPECT_FALSE(table->getValue("Trunc", "Nothing", &untouched));
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, -2);
  EXPECT_EQ(untouched, 7);
}

TEST_F(CharacterSetupsTest, HeaderColumnsAreLoggedAndExtraCellsReported) {
  eng::LogCapture log;
  CharacterSetups* table = CharacterSetups::create("setups.csv");
  EXPECT_TRUE(log.contains("Category: Name"));
  EXPECT_TRUE(log.contains("Category: MaxHealth"));
  EXPECT_TRUE(log.contains("setups.csv line 8: more cells than the header has columns"));
  float value = 0;
  // Cells beyond the header are reported but do not stop the load, and this row can still be read.
  EXPECT_TRUE(table->getValue("R2", "MaxHealth", &value));
  EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(CharacterSetupsTest, AnOverlongFieldIsCutAndTheTableGoesOn) {
  eng::LogCapture log;
  CharacterSetups* table = CharacterSetups::create("long-field.csv");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(log.contains("long-field.csv line 2: a field is longer than 255 bytes and was cut"));
  float value = 0;
  // The row is stored under the first 255 bytes of its name. The rest of the field is skipped, so
  // the next cell still lands in its proper column.
  EXPECT_TRUE(table->getValue(std::string(255, 'k'), "MinHealth", &value));
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(table->getValue("After", "MinHealth", &value));
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(CharacterSetupsTest, AMissingFileGivesAnEmptyTable) {
  CharacterSetups* table = CharacterSetups::create("no-such.csv");
  // Callers get a table even without a file, so a null check does not reveal the failure; each
  // lookup simply finds nothing.
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getSetups()->count(), 0u);
  float value = 4;
  EXPECT_FALSE(table->getValue("R", "MinHealth", &value));
  EXPECT_EQ(value, 4);
}

TEST_F(CharacterSetupsTest, ALaterRowReplacesAnEarlierOne) {
  CharacterSetups* table = CharacterSetups::create("setups.csv");
  float value = 0;
  EXPECT_TRUE(table->getValue("Dup", "MinHealth", &value));
  // Rows are kept by name, so of two rows called "Dup" the value of the last one read remains.
  EXPECT_FLOAT_EQ(value, 2);
}

}  // namespace
