/*
 * Lays out short strings with a font parsed from text in memory and compares line count, overall
 * size and glyph positions with hand-computed values. The fixture owns the font and one layout
 * object, which a test fills through layout() before reading any result. One test looks at whole
 * rectangles, while a table of cases covers line breaks, alignment and odd input through the
 * glyphs' x positions alone.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace {

// 'A' and 'B' advance 10 points, 'W' 30, a space 5; "AB" kerns by -2; U+00E9 is one glyph.
constexpr const char* kFont =
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n"
    "char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0\n"
    "char id=87 x=30 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=30 page=0\n"
    "char id=233 x=20 y=0 width=8 height=14 xoffset=1 yoffset=2 xadvance=10 page=0\n"
    "kerning first=65 second=66 amount=-2\n";

class TextLayoutTest : public testing::Test {
protected:
  // The body runs before the members are destroyed, so the pool is emptied while the font is still
  // held.
  ~TextLayoutTest() override { eng::AutoreleasePool::getInstance().drain(); }

  eng::RefPtr<eng::BitmapFont> font = eng::BitmapFont::createWithText(kFont, "font.fnt");
  eng::TextLayout layout;

  std::vector<float> glyphXs() const {
    std::vector<float> xs;
    for (const eng::PlacedGlyph& glyph : layout.getGlyphs()) xs.push_back(glyph.quad.origin.x);
    return xs;
  }
};

TEST_F(TextLayoutTest, PlacesGlyphsFromTheTopOfTheLineWithKerning) {
  layout.layout(*font, "AB", 0, eng::TextAlignment::Left);
  // The width is 10 - 2 + 10 = 18: kerning pulls B and its advance to the left.
  EXPECT_EQ(layout.getSize(), eng::Size(18, 20));
  ASSERT_EQ(layout.getGlyphs().size(), 2u);
  // Heights are measured upwards from the bottom of the line, although yoffset counts down from
  // its top: A sits at 20 - 4 - 12 = 4 and B at 20 - 2 - 12 = 6.
  EXPECT_EQ(layout.getGlyphs()[0].quad, eng::Rect(1, 4, 8, 12));
  EXPECT_EQ(layout.getGlyphs()[1].quad, eng::Rect(8, 6, 8, 12));
  EXPECT_EQ(layout.getGlyphs()[1].textureRect, eng::Rect(10, 0, 8, 12));
}

struct LayoutCase {
  const char* name;
  const char* text;
  float widthLimit;
  eng::TextAlignment alignment;
  size_t lines;
  eng::Size size;
  std::vector<float> glyphXs;
};

class TextLayoutCases : public TextLayoutTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(TextLayoutCases, BreaksAndAligns) {
  const LayoutCase& c = GetParam();
  layout.layout(*font, c.text, c.widthLimit, c.alignment);
  EXPECT_EQ(layout.getLineCount(), c.lines);
  EXPECT_EQ(layout.getSize(), c.size);
  EXPECT_EQ(glyphXs(), c.glyphXs);
}

using eng::TextAlignment;
// Expected x values include the glyph's xoffset of 1. A limit of 0 means no wrapping, and the
// width is then that of the widest line; otherwise the width is the limit. "A AW" at 30 first
// breaks at the space, but "AW" still needs 40 and is split again, giving three lines. Centring
// "A" in 31 leaves 10.5 on the left, taken as 10, so the glyph is at 11. The trailing space in "A
// " is not counted: 30 - 10 + 1 = 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutCases,
    testing::Values(
        LayoutCase{"Empty", "", 0, TextAlignment::Left, 0, {0, 0}, {}},
        LayoutCase{"NewlineStartsALine", "AA\nA", 0, TextAlignment::Left, 2, {20, 40}, {1, 11, 1}},
        LayoutCase{"CentredInWidestLine", "AA\nA", 0, TextAlignment::Center, 2, {20, 40}, {1, 11, 6}},
        LayoutCase{"RightInWidestLine", "AA\nA", 0, TextAlignment::Right, 2, {20, 40}, {1, 11, 11}},
        LayoutCase{"WrapsAtTheSpaceBeforeTheLimit", "AA AA", 30, TextAlignment::Left, 2, {30, 40}, {1, 11, 1, 11}},
        LayoutCase{"FitsExactlyOnTheLimit", "AA A", 35, TextAlignment::Left, 1, {35, 20}, {1, 11, 26}},
        LayoutCase{"LongWordBreaksBetweenCharacters", "AAAA", 25, TextAlignment::Left, 2, {25, 40}, {1, 11, 1, 11}},
        LayoutCase{"WrappedWordThatStillCrossesBreaksInside", "A AW", 30, TextAlignment::Left, 3, {30, 60}, {1, 1, 1}},
        LayoutCase{"TrailingSpaceIgnoredForAlignment", "A ", 30, TextAlignment::Right, 1, {30, 20}, {21}},
        LayoutCase{"CentredInsideTheLimit", "A", 31, TextAlignment::Center, 1, {31, 20}, {11}},
        LayoutCase{"MissingCharactersTakeNoRoom", "A?A", 0, TextAlignment::Left, 1, {20, 20}, {1, 11}},
        LayoutCase{"DecodesUtf8", "A\xC3\xA9", 0, TextAlignment::Left, 1, {20, 20}, {1, 11}},
        LayoutCase{"MalformedUtf8IsSkipped", "A\xC3", 0, TextAlignment::Left, 1, {10, 20}, {1}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
