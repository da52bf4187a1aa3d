#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

// One character of a bitmap font: where it sits on its page and how it is
// placed relative to the pen (y offsets count down from the line's top).
struct BitmapGlyph {
  Rect textureRect;
  float xOffset = 0;
  float yOffset = 0;
  float xAdvance = 0;
  int page = 0;
};

// A font in the AngelCode text ".fnt" format: a common block with the line
// height, one or more page images and the characters with their kerning.
// Unknown tags and keys are skipped, so files from newer tools still read.
class BitmapFont : public Ref {
public:
  // Parses `text`; `fileName` only names the file in log lines. Null (with a
  // log line naming the file and the fault) when the text is malformed.
  static BitmapFont* createWithText(std::string_view text, const std::string& fileName);
  // The font of the asset `name`, read once and shared; null (with a log
  // line) when the file cannot be read or is malformed.
  static BitmapFont* fontForFile(const std::string& name);
  static void purgeCachedFonts();

  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  const std::string& getFileName() const { return fileName_; }
  // Page image file names by page id, as written in the font (relative to it).
  const std::vector<std::string>& getPageFiles() const { return pageFiles_; }
  // The asset name of a page image: its file name in the font's folder.
  std::string pageAssetName(size_t page) const;

  const BitmapGlyph* glyph(uint32_t codePoint) const;
  float kerning(uint32_t first, uint32_t second) const;
  size_t getGlyphCount() const { return glyphs_.size(); }

private:
  BitmapFont() = default;
  class Parser;

  std::string fileName_;
  float lineHeight_ = 0;
  float base_ = 0;
  std::vector<std::string> pageFiles_;
  std::unordered_map<uint32_t, BitmapGlyph> glyphs_;
  std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace eng
