/*
 * Parses bitmap font descriptions given as text and checks both the values read and the rejection
 * of malformed input. One well-formed font covers metrics, pages, glyphs and kerning. A
 * parameterized test feeds in broken texts, each of which must give a null font and a single log
 * line naming the file and the reason.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/text/BitmapFont.h"

namespace {

// Uses CRLF line ends and a quoted file name containing a space, so the parser cannot simply split
// on blanks or leave a carriage return on the last value.
constexpr const char* kFont =
    "info face=\"Test Sans\" size=16 bold=0\r\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"test font.png\"\r\n"
    "chars count=2\r\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\r\n"
    "char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=66 amount=-2\r\n";

class BitmapFontTest : public testing::Test {
protected:
  // Runs after the test body, so objects autoreleased during a test stay usable in it and do not
  // pile up into the next.
  ~BitmapFontTest() override { eng::AutoreleasePool::getInstance().drain(); }
};

TEST_F(BitmapFontTest, ReadsCommonPagesCharsAndKerning) {
  eng::BitmapFont* font = eng::BitmapFont::createWithText(kFont, "test.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getLineHeight(), 20);
  EXPECT_EQ(font->getBase(), 16);
  EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{"test font.png"});
  ASSERT_EQ(font->getGlyphCount(), 2u);
  // 'B' is character code 66, the second char line of the font text.
  const eng::BitmapGlyph* b = font->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->textureRect, eng::Rect(10, 0, 8, 12));
  EXPECT_EQ(b->yOffset, 2);
  EXPECT_EQ(b->xAdvance, 10);
  EXPECT_EQ(font->glyph('C'), nullptr);
  EXPECT_EQ(font->kerning('A', 'B'), -2);
  // Kerning depends on order: the text defines only 65 followed by 66, and a pair without an entry
  // gives 0.
  EXPECT_EQ(font->kerning('B', 'A'), 0);
}

struct MalformedFont {
  const char* text;
  const char* expectedLog;
};

// Deriving from the font fixture gives each malformed case the same draining of the pool.
class BitmapFontMalformed : public BitmapFontTest, public testing::WithParamInterface<MalformedFont> {};

TEST_P(BitmapFontMalformed, IsRejectedWithALineNamingTheFile) {
  eng::LogCapture capture;
  EXPECT_EQ(eng::BitmapFont::createWithText(GetParam().text, "broken.fnt"), nullptr);
  // Must stop the test on failure, because the checks below index the first line.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("broken.fnt"), std::string::npos) << capture.lines()[0];
  // Matches only a fragment, so the rest of the message may be reworded freely.
  EXPECT_NE(capture.lines()[0].find(GetParam().expectedLog), std::string::npos) << capture.lines()[0];
}

// Most texts are correct up to the one fault they test, so an earlier check cannot reject them
// first. The glyph outside its page starts at x 10 with width 8 and so ends at 18, beyond scaleW
// 16. Expected line numbers count from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontMalformed,
    testing::Values(
        MalformedFont{"", "no common line"},
        MalformedFont{"page id=0 file=\"a.png\"\n", "no common line"},
        MalformedFont{"common lineHeight=10\n", "no page"},
        MalformedFont{"common lineHeight=ten\npage id=0 file=\"a.png\"\n", "line 1: lineHeight is not a number"},
        MalformedFont{"common lineHeight=10\npage id=0 file=\"a.png\n", "line 2: unterminated quote"},
        MalformedFont{"common lineHeight=10\npage id=0\n", "page has no file"},
        MalformedFont{"common lineHeight=10\npage id=1 file=\"b.png\"\n", "page 0 is missing"},
        MalformedFont{"common lineHeight=10 pages=1\npage id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\n",
                      "more pages than common declares"},
        MalformedFont{"common lineHeight=10\npage id=99999 file=\"a.png\"\n", "id is out of range"},
        MalformedFont{"common lineHeight=10 scaleW=16 scaleH=16\npage id=0 file=\"a.png\"\n"
                      "char id=65 x=10 y=0 width=8 height=8\n",
                      "char 65 lies outside its page"},
        MalformedFont{"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 width=-3\n", "width is out of range"},
        MalformedFont{"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 page=2\n", "char 65 uses a missing page"},
        MalformedFont{"common lineHeight=10\npage id=0 file=\"a.png\"\nchar x=1\n", "char has no id"},
        MalformedFont{"common lineHeight=10\npage id=0 file=\"a.png\"\nkerning first=1 amount=2\n",
                      "kerning needs first and second"},
        MalformedFont{"BMF\x03\x01", "binary fonts are not supported"}));

}  // namespace
