/*
 * Checks that sprite sheets in four property list layouts turn into frames, and that bad sheets
 * are refused with a log line. The parser tests build a small sheet as XML text, read it into a
 * dictionary with readSheet and hand that to the parser. Two tables drive them: one lists the
 * values a good frame must give, the other the words the log must hold for a bad one. The cache
 * tests load sheets from the test content instead and follow the frames to their texture. They
 * share one global frame cache, which their fixture empties before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteSheetParser.h"
#include "engine/render/TextureCache.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::SheetFrame;
using eng::Size;

// A sheet whose "frames" holds one frame "f" with the given entries.
std::string sheetWithFrame(const std::string& entries, const std::string& metadata = "") {
  // Both arguments are pasted in as markup without escaping, so they must be whole key and value
  // pairs. The metadata pairs share a dictionary with the texture name, which is where a case puts
  // its "format" number.
  return "<plist version=\"1.0\"><dict><key>frames</key><dict><key>f</key><dict>" + entries +
         "</dict></dict><key>metadata</key><dict>" + metadata +
         "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

// The value is markup too, so a case can pass a typed element such as <true/> or
// <integer>3</integer>, or wrap plain characters with text().
std::string entry(const char* key, const std::string& value) {
  return std::string("<key>") + key + "</key>" + value;
}
std::string text(const std::string& value) { return "<string>" + value + "</string>"; }

// Gives null both when the XML yields no object and when its root is something other than a
// dictionary, so callers assert the result before they dereference it.
eng::RefPtr<eng::Dictionary> readSheet(const std::string& xml) {
  eng::Ref* root = eng::PropertyList::objectFromMemory(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(),
                                                       "test.plist");
  return dynamic_cast<eng::Dictionary*>(root);
}

// One row of the table: the fields after xml are what the single parsed frame must hold, and name
// only labels a failure.
struct FormatCase {
  const char* name;
  std::string xml;
  Rect rect;
  bool rotated;
  Point offset;
  Size originalSize;
};

class SheetFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SheetFormatTest, ReadsTheFrame) {
  const FormatCase& c = GetParam();
  eng::RefPtr<eng::Dictionary> sheet = readSheet(c.xml);
  ASSERT_TRUE(sheet) << c.name;
  std::vector<SheetFrame> frames;
  // The fatal checks here and on the next line protect the reads of frames[0], which would be out
  // of bounds if parsing gave nothing.
  ASSERT_TRUE(eng::SpriteSheetParser::parseFrames(*sheet, "test.plist", frames)) << c.name;
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].name, "f");
  EXPECT_EQ(frames[0].rect, c.rect) << c.name;
  EXPECT_EQ(frames[0].rotated, c.rotated) << c.name;
  EXPECT_EQ(frames[0].offset, c.offset) << c.name;
  EXPECT_EQ(frames[0].originalSize, c.originalSize) << c.name;
}

// These rows also fix the defaults. Format 0 takes numbers written as text, integer or real.
// Format 1 has no source size, so the original size falls back to the frame's own {3,4}. A rotated
// frame keeps its width and height as written, {12,8}, not swapped. In the sourceColorRect row the
// trimmed centre is {3+6, 2+4} = {9,6} and the source centre is {8,7}; as y counts down in the
// sheet but up in the offset, the result is {9-8, 7-6} = {1,1}.
INSTANTIATE_TEST_SUITE_P(
    Formats, SheetFormatTest,
    ::testing::Values(
        FormatCase{"format 0",
                   sheetWithFrame(entry("x", text("2")) + entry("y", "<integer>3</integer>") + entry("width", text("4")) +
                                  entry("height", text("5")) + entry("offsetX", "<real>0.5</real>") +
                                  entry("offsetY", text("-1")) + entry("originalWidth", text("6")) +
                                  entry("originalHeight", text("9"))),
                   {2, 3, 4, 5}, false, {0.5f, -1}, {6, 9}},
        FormatCase{"format 1", sheetWithFrame(entry("frame", text("{{1,2},{3,4}}")) + entry("offset", text("{0,0}"))),
                   {1, 2, 3, 4}, false, {0, 0}, {3, 4}},
        FormatCase{"format 2 rotated, with spaces",
                   sheetWithFrame(entry("frame", text("{ {16, 0}, {12, 8} }")) + entry("offset", text("{1,-2}")) +
                                  entry("rotated", "<true/>") + entry("sourceSize", text("{20,14}"))),
                   {16, 0, 12, 8}, true, {1, -2}, {20, 14}},
        // With no "offset", the trimmed rectangle's place in the source gives it.
        FormatCase{"format 2 from sourceColorRect",
                   sheetWithFrame(entry("frame", text("{{32,0},{12,8}}")) + entry("sourceColorRect", text("{{3,2},{12,8}}")) +
                                  entry("sourceSize", text("{16,14}"))),
                   {32, 0, 12, 8}, false, {1, 1}, {16, 14}},
        FormatCase{"format 3",
                   sheetWithFrame(entry("textureRect", text("{{5,6},{7,8}}")) + entry("spriteOffset", text("{2,3}")) +
                                      entry("textureRotated", "<true/>") + entry("spriteSourceSize", text("{9,10}")) +
                                      entry("spriteSize", text("{7,8}")),
                                  entry("format", "<integer>3</integer>")),
                   {5, 6, 7, 8}, true, {2, 3}, {9, 10}}));

// The xml must still be a readable property list with a dictionary at its root: the fault lies in
// the sheet's contents, not in the XML.
struct MalformedCase {
  const char* name;
  std::string xml;
  const char* fault;  // part of the log line
};

class MalformedSheetTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSheetTest, IsRejectedWithALogLineNamingTheFile) {
  const MalformedCase& c = GetParam();
  eng::RefPtr<eng::Dictionary> sheet = readSheet(c.xml);
  ASSERT_TRUE(sheet) << c.name;
  // Capturing starts after the sheet is read, so the count of one line below covers the parser
  // alone.
  eng::LogCapture log;
  // Starts with one element on purpose: the list is empty afterwards only if a failed parse clears
  // what the caller passed in.
  std::vector<SheetFrame> frames(1);
  EXPECT_FALSE(eng::SpriteSheetParser::parseFrames(*sheet, "bad.plist", frames)) << c.name;
  EXPECT_TRUE(frames.empty());
  // Exactly one line per bad sheet; this is fatal because the next checks index lines()[0].
  ASSERT_EQ(log.lines().size(), 1u) << c.name;
  EXPECT_NE(log.lines()[0].find("'bad.plist'"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(c.fault), std::string::npos) << log.lines()[0];
}

// A valid rectangle for the rows that break some other entry, so that the parser gets past "frame"
// and the log names the entry under test.
const std::string kRect = entry("frame", text("{{0,0},{4,4}}"));

// Each fault text is the quoted key, or the phrase, that the log line must contain. The "aliases"
// row gives a textureRect but no format number, and still has to get as far as its aliases, so the
// layout can't depend on the metadata alone.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedSheetTest,
    ::testing::Values(
        MalformedCase{"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "\"frames\""},
        MalformedCase{"frames not a dictionary", "<plist><dict><key>frames</key><string>x</string></dict></plist>",
                      "\"frames\""},
        MalformedCase{"frame not a dictionary",
                      "<plist><dict><key>frames</key><dict><key>f</key><string>x</string></dict></dict></plist>",
                      "'f' is not a dictionary"},
        MalformedCase{"no rectangle", sheetWithFrame(entry("offset", text("{0,0}"))), "no \"frame\""},
        MalformedCase{"letters in a rectangle", sheetWithFrame(entry("frame", text("{{0,0},{a,4}}"))), "\"frame\""},
        MalformedCase{"a point for a rectangle", sheetWithFrame(entry("frame", text("{1,2}"))), "\"frame\""},
        MalformedCase{"trailing text", sheetWithFrame(entry("frame", text("{{0,0},{4,4}}x"))), "\"frame\""},
        MalformedCase{"not finite", sheetWithFrame(entry("frame", text("{{0,0},{inf,4}}"))), "\"frame\""},
        MalformedCase{"negative size", sheetWithFrame(entry("frame", text("{{0,0},{-4,4}}"))), "\"frame\""},
        MalformedCase{"rectangle as a dictionary", sheetWithFrame(entry("frame", "<dict/>")), "\"frame\""},
        MalformedCase{"bad offset", sheetWithFrame(kRect + entry("offset", text("{1}"))), "\"offset\""},
        MalformedCase{"bad rotation", sheetWithFrame(kRect + entry("rotated", text("maybe"))), "\"rotated\""},
        MalformedCase{"negative source size", sheetWithFrame(kRect + entry("sourceSize", text("{-1,4}"))),
                      "\"sourceSize\""},
        MalformedCase{"format 0 text", sheetWithFrame(entry("x", text("zero"))), "\"x\""},
        MalformedCase{"aliases not an array",
                      sheetWithFrame(entry("textureRect", text("{{0,0},{4,4}}")) + entry("aliases", text("a"))),
                      "\"aliases\""},
        MalformedCase{"unknown format", sheetWithFrame(kRect, entry("format", "<integer>9</integer>")),
                      "\"format\""}));

class FrameCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    renderfixture::useTestContent();
    // The cache outlives each test, so frames left by an earlier one would upset the count()
    // checks and could hide a failed load.
    cache_.removeSpriteFrames();
  }
  void TearDown() override { cache_.removeSpriteFrames(); }

  eng::SpriteFrameCache& cache_ = eng::SpriteFrameCache::getInstance();
};

TEST_F(FrameCacheTest, LoadsASheetWithTheTextureBesideIt) {
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("render/sheet-format3.plist"));
  eng::SpriteFrame* plain = cache_.spriteFrameByName("v3-plain.png");
  ASSERT_TRUE(plain);
  // Comparing pointers shows that the frame uses the very texture the texture cache holds under
  // this path, not a second copy of the image.
  EXPECT_EQ(plain->getTexture(), eng::TextureCache::getInstance().addImage("render/sheet.png"));
  // An alias is another name for the same frame object, not an equal copy.
  EXPECT_EQ(cache_.spriteFrameByName("v3-alias.png"), plain);
  eng::SpriteFrame* trimmed = cache_.spriteFrameByName("v3-trimmed.png");
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->getOriginalSize(), (Size{16, 14}));
  EXPECT_EQ(trimmed->getOffset(), (Point{1, 1}));
  EXPECT_TRUE(cache_.spriteFrameByName("v3-rotated.png")->isRotated());
  // A second load of the same file keeps the frames the sprites already hold.
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("render/sheet-format3.plist"));
  EXPECT_EQ(cache_.spriteFrameByName("v3-plain.png"), plain);
}

// A sheet is taken whole or not at all: whether the file, its texture or a frame's rectangle is at
// fault, the cache must still count 0 frames.
TEST_F(FrameCacheTest, SheetsThatCannotBeUsedAddNothing) {
  struct Case {
    const char* file;
    const char* fault;
  };
  for (const Case& c : {Case{"render/no-such-sheet.plist", "not found"},
                        Case{"render/sheet-missing-texture.plist", "texture 'missing.png'"},
                        Case{"render/sheet-outside-texture.plist", "lies outside"}}) {
    // A new capture for each case, so a line logged by the previous one can't satisfy the check.
    eng::LogCapture log;
    EXPECT_FALSE(cache_.addSpriteFramesWithFile(c.file)) << c.file;
    EXPECT_EQ(cache_.count(), 0u) << c.file;
    EXPECT_TRUE(log.contains(c.fault)) << c.file;
  }
}

}  // namespace
