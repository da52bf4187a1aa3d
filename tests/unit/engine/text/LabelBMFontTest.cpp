/*
 * Checks the bitmap-font label against a small fixture font: how its size reacts to text, width
 * and alignment, and that two labels share one font and texture. Fonts that cannot be used are
 * written to a temporary folder, where creation must give null and log the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/LabelBMFont.h"
#include "tests/unit/engine/effects/MediaContentTest.h"

namespace {

// The fixture font: 3x5 glyphs advancing 4 points, a 3-point space, lines 7 high.
using LabelBMFontTest = MediaContentTest;

TEST_F(LabelBMFontTest, ContentSizeFollowsTextWidthAndAlignment) {
  eng::LabelBMFont* label = eng::LabelBMFont::create("HIT", "media/test-font.fnt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), eng::Size(12, 7));
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->getTexture()->getContentSize(), eng::Size(64, 16));

  // The advances 4 + 4 + 3 + 4 + 4 make 19, and the kerning between the two 1s brings the width to
  // 18.
  label->setString("11 34");
  EXPECT_EQ(label->getContentSize(), eng::Size(18, 7)) << "\"11\" kerns by -1";
  // The limit of 10 forces a break at the space, giving two lines of 7, and the reported width
  // becomes the limit.
  label->setWidth(10);
  EXPECT_EQ(label->getContentSize(), eng::Size(10, 14));
  label->setAlignment(eng::TextAlignment::Right);
  // "34" is 8 wide, so its line starts at 10 - 8 = 2 and its second glyph one advance later, at 6.
  EXPECT_EQ(label->getLayout().getGlyphs().back().quad.origin.x, 6);
  label->setWidth(0);
  EXPECT_EQ(label->getContentSize(), eng::Size(18, 7));
}

TEST_F(LabelBMFontTest, TheFontIsReadOnceAndShared) {
  eng::LabelBMFont* first = eng::LabelBMFont::create("1", "media/test-font.fnt");
  eng::LabelBMFont* second = eng::LabelBMFont::create("2", "media/test-font.fnt");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->getFont(), second->getFont());
  EXPECT_EQ(first->getTexture(), second->getTexture());
}

TEST_F(LabelBMFontTest, UnreadableFontsYieldNullWithALogLine) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kovo-label-test";
  std::filesystem::create_directories(folder);
  // These temporary streams close at the end of their statements, so both files are complete
  // before a label reads them.
  std::ofstream(folder / "no-page.fnt") << "common lineHeight=7\npage id=0 file=\"missing.png\"\n";
  std::ofstream(folder / "garbage.fnt") << "common lineHeight=seven\n";
  eng::FileUtils::getInstance().addSearchRoot(folder.string());

  struct Case {
    const char* file;
    const char* log;
  };
  for (const Case& c : {Case{"none.fnt", "BitmapFont: none.fnt: the file cannot be read"},
                        Case{"garbage.fnt", "BitmapFont: garbage.fnt line 1: lineHeight is not a number"},
                        Case{"no-page.fnt", "LabelBMFont: no-page.fnt: page image \"missing.png\" cannot be read"}}) {
    // Made anew for each case, so a line logged by an earlier case cannot satisfy this one.
    eng::LogCapture capture;
    EXPECT_EQ(eng::LabelBMFont::create("x", c.file), nullptr) << c.file;
    EXPECT_TRUE(capture.contains(c.log)) << c.file;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
