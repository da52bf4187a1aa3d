/*
 * Checks the settings store against real files: values are set, flushed or closed, then read back
 * after the path is opened again. Each test works in its own temporary folder, so no test sees
 * another's store. Besides the plain round trip, the tests cover defaults for missing keys,
 * conversion between types, damaged files and a path that cannot be opened. The failure tests also
 * pin the wording of the log messages, so changing a message means changing them too.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

using eng::Settings;

class SettingsTest : public testing::Test {
protected:
  std::string storePath() const { return temp / "settings.sqlite"; }

  // Declared before `settings` because members are destroyed in reverse order: the store goes
  // first, while its folder still exists.
  TempFolder temp;
  Settings settings;
};

TEST_F(SettingsTest, FlushedValuesSurviveCloseAndReopen) {
  ASSERT_TRUE(settings.open(storePath()));
  settings.setBoolForKey("hasCheckpoint", true);
  settings.setIntegerForKey("NumStoryModeContinues", -12);
  settings.setIntegerForKey("big", INT_MAX);
  settings.setFloatForKey("playerPos_X", 12.5f);
  // Neither 0.1f nor 0.1 has an exact binary form, and the reads below compare with exact
  // equality, so the file must keep enough digits to restore the same bits.
  settings.setFloatForKey("tenth", 0.1f);
  settings.setDoubleForKey("precise", 0.1);
  settings.setDoubleForKey("huge", DBL_MAX);
  settings.setStringForKey("levelScript", "level-1.lua");
  settings.setStringForKey("empty", "");
  // The length is needed: built from the literal alone, the string would end at the zero byte and
  // hold just "a".
  settings.setStringForKey("binary", std::string("a\0b", 3));
  ASSERT_TRUE(settings.flush());
  settings.close();

  // A second object has none of the first one's memory, so what it returns must come from the
  // file.
  Settings reopened;
  ASSERT_TRUE(reopened.open(storePath()));
  EXPECT_TRUE(reopened.getBoolForKey("hasCheckpoint", false));
  EXPECT_EQ(reopened.getIntegerForKey("NumStoryModeContinues", 0), -12);
  EXPECT_EQ(reopened.getIntegerForKey("big", 0), INT_MAX);
  EXPECT_EQ(reopened.getFloatForKey("playerPos_X", 0), 12.5f);
  EXPECT_EQ(reopened.getFloatForKey("tenth", 0), 0.1f);
  EXPECT_EQ(reopened.getDoubleForKey("precise", 0), 0.1);
  EXPECT_EQ(reopened.getDoubleForKey("huge", 0), DBL_MAX);
  EXPECT_EQ(reopened.getStringForKey("levelScript", "x"), "level-1.lua");
  // The default differs from the stored value, which tells a stored empty string from a missing
  // key.
  EXPECT_EQ(reopened.getStringForKey("empty", "x"), "");
  EXPECT_EQ(reopened.getStringForKey("binary", ""), std::string("a\0b", 3));
}

TEST_F(SettingsTest, MissingKeysGiveTheCallersDefault) {
  ASSERT_TRUE(settings.open(storePath()));
  EXPECT_TRUE(settings.getBoolForKey("absent", true));
  EXPECT_EQ(settings.getIntegerForKey("absent", 7), 7);
  EXPECT_EQ(settings.getFloatForKey("absent", 1.5f), 1.5f);
  EXPECT_EQ(settings.getDoubleForKey("absent", 2.5), 2.5);
  EXPECT_EQ(settings.getStringForKey("absent", "ffffffff"), "ffffffff");
  // Without a default argument, a missing key reads as zero or as the empty string.
  EXPECT_EQ(settings.getIntegerForKey("absent"), 0);
  EXPECT_EQ(settings.getStringForKey("absent"), "");
}

TEST_F(SettingsTest, ValuesConvertBetweenTypes) {
  struct Case {
    const char* what;
    // Every case writes the same key, so each also replaces a value that may have had another
    // type.
    std::function<void(Settings&)> write;
    // The read's default is true, so only a false here proves that the value itself was converted.
    bool asBool;
    // Fractions are cut towards zero (2.9 gives 2, -2.9 gives -2) and 1e12 is clamped to INT_MAX.
    // Text that is not wholly a number, " 3" included, gives the default -1.
    int asInt;
    // A float is widened, not reparsed: 2.9f reads as double{2.9f}, slightly off 2.9, though its
    // text is "2.9".
    double asDouble;
    std::string asString;
  };
  // Defaults for the reads: true, -1, -1.0, "default".
  const Case cases[] = {
      {"bool true", [](Settings& s) { s.setBoolForKey("k", true); }, true, 1, 1.0, "1"},
      {"bool false", [](Settings& s) { s.setBoolForKey("k", false); }, false, 0, 0.0, "0"},
      {"int", [](Settings& s) { s.setIntegerForKey("k", 42); }, true, 42, 42.0, "42"},
      {"float", [](Settings& s) { s.setFloatForKey("k", 2.9f); }, true, 2, double{2.9f}, "2.9"},
      {"negative float", [](Settings& s) { s.setFloatForKey("k", -2.9f); }, true, -2, double{-2.9f}, "-2.9"},
      {"double beyond int", [](Settings& s) { s.setDoubleForKey("k", 1e12); }, true, INT_MAX, 1e12, "1e+12"},
      {"numeric text", [](Settings& s) { s.setStringForKey("k", "12.5"); }, true, 12, 12.5, "12.5"},
      {"text zero", [](Settings& s) { s.setStringForKey("k", "0"); }, false, 0, 0.0, "0"},
      {"text true", [](Settings& s) { s.setStringForKey("k", "TRUE"); }, true, -1, -1.0, "TRUE"},
      {"text false", [](Settings& s) { s.setStringForKey("k", "false"); }, false, -1, -1.0, "false"},
      {"hex text", [](Settings& s) { s.setStringForKey("k", "ffffffff"); }, true, -1, -1.0, "ffffffff"},
      {"padded number", [](Settings& s) { s.setStringForKey("k", " 3"); }, true, -1, -1.0, " 3"},
  };
  ASSERT_TRUE(settings.open(storePath()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write(settings);
    // The first pass reads the value just set, the second reads it after a reopen. The reopen that
    // ends the second pass leaves the store ready for the next case.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(settings.getBoolForKey("k", true), c.asBool);
      EXPECT_EQ(settings.getIntegerForKey("k", -1), c.asInt);
      EXPECT_EQ(settings.getDoubleForKey("k", -1.0), c.asDouble);
      EXPECT_EQ(settings.getStringForKey("k", "default"), c.asString);
      // The same answers once the value has been through the file.
      ASSERT_TRUE(settings.flush());
      settings.close();
      ASSERT_TRUE(settings.open(storePath()));
    }
  }
}

TEST_F(SettingsTest, DamagedStoreIsSetAsideAndAFreshOneStarts) {
  // A sound store to damage by truncation.
  {
    Settings full;
    ASSERT_TRUE(full.open(temp / "full.sqlite"));
    // At least 40,000 bytes of values, so cutting the file in half removes real data but leaves
    // the SQLite header at its start.
    for (int i = 0; i < 400; ++i) full.setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(full.flush());
  }
  std::string sound = temp / "full.sqlite";
  fs::resize_file(sound, fs::file_size(sound) / 2);
  std::ifstream in(sound, std::ios::binary);
  std::string truncated((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::pair<const char*, std::string> cases[] = {
      {"not a database", "this is not an SQLite file, just text that is long enough to look like one" + std::string(200, '!')},
      {"truncated database", truncated},
  };
  for (const auto& [what, contents] : cases) {
    SCOPED_TRACE(what);
    TempFolder folder;
    std::string path = folder.write("settings.sqlite", contents);
    // With ".corrupt" already taken, the damaged file has to move to ".corrupt.1".
    folder.write("settings.sqlite.corrupt", "an earlier damaged store");
    // Must exist before open(), which is what logs the damage.
    eng::LogCapture log;
    ASSERT_TRUE(settings.open(path));
    EXPECT_TRUE(log.contains("Settings store '" + path + "' is damaged")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("set aside as '" + path + ".corrupt.1'")) << testing::PrintToString(log.lines());
    std::ifstream kept(path + ".corrupt.1", std::ios::binary);
    // The file set aside must hold the damaged bytes unchanged.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), contents);
    EXPECT_EQ(settings.getIntegerForKey("key1", -1), -1);
    settings.setIntegerForKey("fresh", 5);
    ASSERT_TRUE(settings.flush());
    settings.close();
    ASSERT_TRUE(settings.open(path));
    EXPECT_EQ(settings.getIntegerForKey("fresh", 0), 5);
    settings.close();
  }
}

TEST_F(SettingsTest, UnopenableStoreKeepsValuesInMemory) {
  // The parent folders do not exist, and open() is expected to fail rather than create them.
  std::string path = temp / "no/such/folder/settings.sqlite";
  eng::LogCapture log;
  EXPECT_FALSE(settings.open(path));
  EXPECT_TRUE(log.contains("Unable to open settings store '" + path + "'"));
  // A failed open leaves the object usable: values can be set and read, but flush() reports
  // failure.
  settings.setIntegerForKey("k", 3);
  EXPECT_EQ(settings.getIntegerForKey("k", 0), 3);
  EXPECT_FALSE(settings.flush());
  EXPECT_TRUE(log.contains("Unable to flush settings to '" + path + "': the store is not open"));
}

TEST_F(SettingsTest, CloseFlushesPendingValues) {
  ASSERT_TRUE(settings.open(storePath()));
  // Flushing with nothing pending counts as success.
  EXPECT_TRUE(settings.flush());
  settings.setIntegerForKey("a", 1);
  // Two writes to one key before any flush: the later one must reach the file, through close()
  // alone.
  settings.setIntegerForKey("a", 2);
  settings.close();
  ASSERT_TRUE(settings.open(storePath()));
  EXPECT_EQ(settings.getIntegerForKey("a", 0), 2);
}

}  // namespace
