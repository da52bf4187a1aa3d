/*
 * Turns UTF-8 text into positioned glyph quads in passes that hand their results on through the
 * member buffers: code points, then lines as index ranges into them, then quads. The order is
 * fixed, and the size has to be known before placing, which aligns against its width and counts
 * rows down from its height. Breaking, measuring and placing share advance, so they agree on
 * kerning and on characters the font lacks.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/BitmapFont.h"

namespace eng {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `pos`; a malformed byte yields U+FFFD and
// moves on by one byte.
uint32_t decodeOne(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  // The high bits of the lead give the sequence length: 0xE2 >> 4 is 0xE, so 3 bytes. 0 marks a
  // byte that cannot start a sequence.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return length == 1 ? lead : kReplacement;
  }
  // The mask keeps the lead's payload bits. For E2 82 AC it is 0x7F >> 3 = 0x0F, so value goes
  // 0x2, 0x82, 0x20AC.
  uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      // Moving past the lead alone lets the byte that broke the sequence be decoded on its own, so
      // a valid character there is not lost.
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  pos += length;
  return value;
}

bool isBreakingSpace(uint32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

void TextLayout::layout(const BitmapFont& font, std::string_view utf8, float widthLimit, TextAlignment alignment) {
  decode(utf8);
  breakLines(font, widthLimit);
  float widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  // With a limit the box keeps the full limit width even when every line is shorter.
  size_ = Size(widthLimit > 0 ? widthLimit : widest, font.getLineHeight() * static_cast<float>(lines_.size()));
  place(font, alignment);
}

void TextLayout::decode(std::string_view utf8) {
  codePoints_.clear();
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t c = decodeOne(utf8, pos);
    // Dropping carriage returns makes "\r\n" a single line break.
    if (c != '\r') codePoints_.push_back(c);
  }
}

void TextLayout::breakLines(const BitmapFont& font, float widthLimit) {
  lines_.clear();
  // Empty text has no lines and so no height, while a lone "\n" gives two empty lines.
  if (codePoints_.empty()) return;
  size_t lineBegin = 0;
  size_t lastSpace = SIZE_MAX;
  float width = 0;
  for (size_t i = 0; i < codePoints_.size(); ++i) {
    uint32_t c = codePoints_[i];
    if (c == '\n') {
      closeLine(font, lineBegin, i);
      lineBegin = i + 1;
      lastSpace = SIZE_MAX;
      width = 0;
      continue;
    }
    float step = advance(font, i, lineBegin);
    // Spaces may run past the limit, as closeLine leaves them out of the width. Requiring i >
    // lineBegin keeps at least one character on a line, however narrow the limit.
    bool crosses = widthLimit > 0 && i > lineBegin && width + step > widthLimit && !isBreakingSpace(c);
    if (crosses && lastSpace != SIZE_MAX) {
      // With a limit of 50 and advances of 10, "aaa bbb" crosses at the second b (50 + 10). The
      // first line closes at the space with width 30, and the next starts at the first b with
      // width 10. The space belongs to neither line.
      closeLine(font, lineBegin, lastSpace);
      lineBegin = lastSpace + 1;
      lastSpace = SIZE_MAX;
      // Both values are taken again because the new line's first character no longer kerns with a
      // left neighbour.
      width = measure(font, lineBegin, i);
      step = advance(font, i, lineBegin);
    }
    // Still too long without a space to break at: break inside the word.
    if (crosses && i > lineBegin && width + step > widthLimit) {
      closeLine(font, lineBegin, i);
      lineBegin = i;
      width = 0;
      step = advance(font, i, lineBegin);
    }
    if (isBreakingSpace(c)) lastSpace = i;
    width += step;
  }
  closeLine(font, lineBegin, codePoints_.size());
}

// Trailing spaces do not count towards the width a line aligns with.
void TextLayout::closeLine(const BitmapFont& font, size_t begin, size_t end) {
  size_t visibleEnd = end;
  while (visibleEnd > begin && isBreakingSpace(codePoints_[visibleEnd - 1])) --visibleEnd;
  // The range keeps its trailing spaces; only the width leaves them out.
  lines_.push_back(Line{begin, end, measure(font, begin, visibleEnd)});
}

float TextLayout::measure(const BitmapFont& font, size_t begin, size_t end) const {
  float width = 0;
  for (size_t i = begin; i < end; ++i) width += advance(font, i, begin);
  return width;
}

// The pen movement for the character at `index`, kerning with its left
// neighbour on the same line included. Characters missing from the font
// take no room.
float TextLayout::advance(const BitmapFont& font, size_t index, size_t lineBegin) const {
  const BitmapGlyph* glyph = font.glyph(codePoints_[index]);
  if (!glyph) return 0;
  float kerning = index > lineBegin ? font.kerning(codePoints_[index - 1], codePoints_[index]) : 0;
  return glyph->xAdvance + kerning;
}

void TextLayout::place(const BitmapFont& font, TextAlignment alignment) {
  glyphs_.clear();
  for (size_t row = 0; row < lines_.size(); ++row) {
    const Line& line = lines_[row];
    float slack = size_.width - line.width;
    // Centring rounds down to a whole unit: a slack of 25 starts the pen at 12.
    float pen = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? slack : std::floor(slack / 2);
    // y grows upwards, so row 0 has the highest top: two lines of height 20 have tops at 40 and
    // 20.
    float top = size_.height - font.getLineHeight() * static_cast<float>(row);
    for (size_t i = line.begin; i < line.end; ++i) {
      const BitmapGlyph* glyph = font.glyph(codePoints_[i]);
      if (!glyph) continue;
      pen += advance(font, i, line.begin) - glyph->xAdvance;  // the kerning with the left neighbour
      const Rect& texture = glyph->textureRect;
      // A glyph with an empty rectangle gets no quad but still moves the pen.
      if (texture.size.width > 0 && texture.size.height > 0) {
        // The quad's origin is its bottom edge: top 40, yOffset 4 and height 12 give y = 24.
        Rect quad(pen + glyph->xOffset, top - glyph->yOffset - texture.size.height, texture.size.width,
                  texture.size.height);
        glyphs_.push_back(PlacedGlyph{quad, texture, glyph->page, codePoints_[i]});
      }
      pen += glyph->xAdvance;
    }
  }
}

}  // namespace eng
