#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class BitmapFont;

enum class TextAlignment { Left, Center, Right };

// A glyph placed in the label's own space (origin bottom-left, y up).
struct PlacedGlyph {
  Rect quad;
  Rect textureRect;
  int page = 0;
  uint32_t codePoint = 0;
};

// Lays UTF-8 text out in a bitmap font: lines break at "\n" and, with a
// width limit, before the word that would cross it (a word longer than the
// limit breaks between characters). Lines align inside the limit, or inside
// the widest line when there is none. The buffers are kept between calls so
// that re-laying a label of similar length allocates nothing.
class TextLayout {
public:
  void layout(const BitmapFont& font, std::string_view utf8, float widthLimit, TextAlignment alignment);

  const std::vector<PlacedGlyph>& getGlyphs() const { return glyphs_; }
  Size getSize() const { return size_; }
  size_t getLineCount() const { return lines_.size(); }

private:
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
  };

  void decode(std::string_view utf8);
  void breakLines(const BitmapFont& font, float widthLimit);
  void closeLine(const BitmapFont& font, size_t begin, size_t end);
  float measure(const BitmapFont& font, size_t begin, size_t end) const;
  float advance(const BitmapFont& font, size_t index, size_t lineBegin) const;
  void place(const BitmapFont& font, TextAlignment alignment);

  std::vector<uint32_t> codePoints_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  Size size_;
};

}  // namespace eng
