/*
 * Turns a sprite sheet dictionary into a list of SheetFrame values and checks them against the
 * texture size. parseFrames hands each entry to a FrameReader, which picks the layout from the
 * keys present and uses GeometryText for the brace notation. A fault travels back as text, is
 * logged with the sheet's name and empties the result, so callers get all frames or none.
 * framesFitTexture is a separate step, since parsing needs no texture.
 */
#include "engine/render/SpriteSheetParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"

namespace eng {

namespace {

// Reads the brace notation of sheet geometry: "{x,y}" and "{{x,y},{w,h}}".
class GeometryText {
public:
  // Keeps only a view, so the text must outlive the reader.
  explicit GeometryText(std::string_view text) : text_(text) {}

  // Stops at the first mismatch and does not rewind, so a failed reader cannot be used to try
  // another notation.
  bool pair(float& first, float& second) {
    return expect('{') && number(first) && expect(',') && number(second) && expect('}');
  }
  bool expect(char c) {
    // Spaces and tabs are allowed before any token, as in "{ 1, 2 }".
    skipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool atEnd() {
    skipSpaces();
    return pos_ == text_.size();
  }

private:
  void skipSpaces() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  bool number(float& out) {
    skipSpaces();
    const char* begin = text_.data() + pos_;
    auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), out);
    // from_chars also accepts "inf" and "nan", which would slip through later range comparisons;
    // the isfinite test rejects them.
    if (error != std::errc() || !std::isfinite(out)) return false;
    pos_ += size_t(end - begin);
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

std::optional<Point> parsePoint(std::string_view text) {
  GeometryText reader(text);
  Point p;
  // The atEnd test refuses trailing text such as "{1,2}x".
  if (reader.pair(p.x, p.y) && reader.atEnd()) return p;
  return std::nullopt;
}

// "{{2,3},{40,50}}" becomes origin (2,3) and size 40x50.
std::optional<Rect> parseRect(std::string_view text) {
  GeometryText reader(text);
  Rect r;
  if (reader.expect('{') && reader.pair(r.origin.x, r.origin.y) && reader.expect(',') &&
      reader.pair(r.size.width, r.size.height) && reader.expect('}') && reader.atEnd())
    return r;
  return std::nullopt;
}

// The number must fill the whole text: "12" passes, while "12px", " 12" and empty text fail.
std::optional<float> parseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool isNegative(Size size) { return size.width < 0 || size.height < 0; }

// Reads one frame entry; on failure `fault` says what is wrong.
class FrameReader {
public:
  // Holds references to all three arguments, so they must outlive the reader.
  FrameReader(const Dictionary& entry, SheetFrame& frame, std::string& fault)
      : entry_(entry), frame_(frame), fault_(fault) {}

  // The keys of the entry choose the layout, not the sheet's "format" number. Aliases are read
  // only for entries with "textureRect".
  bool read() {
    if (entry_.objectForKey("textureRect")) return readKeyed(kFormat3) && readAliases();
    if (entry_.objectForKey("frame")) return readKeyed(kFormat1And2);
    if (entry_.objectForKey("x")) return readFormat0();
    return fail("has no \"frame\" or \"textureRect\" rectangle");
  }

private:
  // The key names of one layout, so that readKeyed can serve both keyed layouts with the same
  // steps.
  struct Keys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* originalSize;
  };
  static constexpr Keys kFormat1And2{"frame", "offset", "rotated", "sourceSize"};
  static constexpr Keys kFormat3{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

  bool readKeyed(const Keys& keys) {
    auto rect = parseRect(text(keys.rect));
    if (!rect || isNegative(rect->size)) return malformed(keys.rect);
    frame_.rect = *rect;
    // An untrimmed picture is the default. This must be settled before the offset, because
    // offsetFromSourceColorRect measures from the centre of originalSize.
    frame_.originalSize = rect->size;
    if (has(keys.originalSize)) {
      auto size = parsePoint(text(keys.originalSize));
      // The size uses the same "{w,h}" notation as a point, with x as width and y as height.
      if (!size || size->x < 0 || size->y < 0) return malformed(keys.originalSize);
      frame_.originalSize = {size->x, size->y};
    }
    // An explicit offset wins over "sourceColorRect". A key that is present but malformed fails
    // the frame instead of falling back to a default.
    if (has(keys.offset)) {
      auto offset = parsePoint(text(keys.offset));
      if (!offset) return malformed(keys.offset);
      frame_.offset = *offset;
    } else if (has("sourceColorRect") && !offsetFromSourceColorRect()) {
      return malformed("sourceColorRect");
    }
    if (has(keys.rotated)) {
      auto rotated = parseFlag(text(keys.rotated));
      if (!rotated) return malformed(keys.rotated);
      frame_.rotated = *rotated;
    }
    return true;
  }

  // The trimmed picture's place in the untrimmed image (y down) gives the
  // offset of its centre when a packer wrote no "offset".
  bool offsetFromSourceColorRect() {
    auto source = parseRect(text("sourceColorRect"));
    if (!source) return false;
    // With an original size of 100x80 and a source of {{10,20},{40,30}}, the centre is (30,35), so
    // the offset is (30-50, 40-35) = (-20,5). The y term is subtracted the other way round to turn
    // y down into y up.
    frame_.offset = {source->getMidX() - frame_.originalSize.width * 0.5f,
                     frame_.originalSize.height * 0.5f - source->getMidY()};
    return true;
  }

  bool readFormat0() {
    float values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr const char* kKeys[8] = {"x", "y", "width", "height",
                                             "offsetX", "offsetY", "originalWidth", "originalHeight"};
    for (int i = 0; i < 8; ++i) {
      // The first four keys are required; the offset and original size may be absent and then stay
      // 0.
      if (i >= 4 && !has(kKeys[i])) continue;
      auto value = parseNumber(text(kKeys[i]));
      if (!value) return malformed(kKeys[i]);
      values[i] = *value;
    }
    frame_.rect = {values[0], values[1], values[2], values[3]};
    frame_.offset = {values[4], values[5]};
    // Without "originalWidth" the picture counts as untrimmed.
    frame_.originalSize = has("originalWidth") ? Size{values[6], values[7]} : frame_.rect.size;
    if (isNegative(frame_.rect.size)) return malformed("width");
    if (isNegative(frame_.originalSize)) return malformed("originalWidth");
    return true;
  }

  bool readAliases() {
    Ref* value = entry_.objectForKey("aliases");
    // Having no aliases is normal; a value that is not an array of strings fails the frame.
    if (!value) return true;
    auto* aliases = dynamic_cast<Array*>(value);
    if (!aliases) return malformed("aliases");
    for (const auto& item : *aliases) {
      auto* alias = dynamic_cast<String*>(item.get());
      if (!alias) return malformed("aliases");
      frame_.aliases.push_back(alias->getText());
    }
    return true;
  }

  // The match is exact and case-sensitive, so "True" or "yes" makes the frame malformed rather
  // than unrotated.
  static std::optional<bool> parseFlag(const std::string& value) {
    if (value == "1" || value == "true") return true;
    if (value == "0" || value == "false") return false;
    return std::nullopt;
  }

  bool has(const char* key) const { return entry_.objectForKey(key) != nullptr; }
  // Values that are not strings (a dictionary where a rectangle belongs) read as "".
  const std::string& text(const char* key) const { return entry_.valueForKey(key); }
  bool malformed(const char* key) { return fail("has a malformed \"" + std::string(key) + "\" value"); }
  // Returns false so that callers can record the fault and leave in one statement.
  bool fail(std::string fault) {
    fault_ = std::move(fault);
    return false;
  }

  const Dictionary& entry_;
  SheetFrame& frame_;
  std::string& fault_;
};

// Clears the frames gathered so far, so a caller never sees part of a sheet.
bool failSheet(const std::string& fileName, const std::string& fault, std::vector<SheetFrame>& frames) {
  KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s': %s", fileName.c_str(), fault.c_str());
  frames.clear();
  return false;
}

bool isSupportedFormat(const Dictionary& sheet) {
  auto* metadata = sheet.get<Dictionary>("metadata");
  // A sheet that states no format is accepted, and its entries are judged by their keys alone.
  if (!metadata || !metadata->objectForKey("format")) return true;
  auto format = parseNumber(metadata->valueForKey("format"));
  return format && (*format == 0 || *format == 1 || *format == 2 || *format == 3);
}

}  // namespace

bool SpriteSheetParser::parseFrames(const Dictionary& sheet, const std::string& fileName,
                                    std::vector<SheetFrame>& frames) {
  frames.clear();
  auto* entries = sheet.get<Dictionary>("frames");
  if (!entries) return failSheet(fileName, "no \"frames\" dictionary", frames);
  if (!isSupportedFormat(sheet)) return failSheet(fileName, "unsupported metadata \"format\"", frames);
  frames.reserve(entries->count());
  for (const auto& [name, value] : *entries) {
    auto* entry = dynamic_cast<Dictionary*>(value.get());
    if (!entry) return failSheet(fileName, "frame '" + name + "' is not a dictionary", frames);
    SheetFrame frame;
    frame.name = name;
    // Starts empty for each frame and is filled by the reader only on failure.
    std::string fault;
    if (!FrameReader(*entry, frame, fault).read())
      return failSheet(fileName, "frame '" + name + "' " + fault, frames);
    frames.push_back(std::move(frame));
  }
  return true;
}

// Gives an empty name when there is no metadata, which addSpriteFramesWithFile reports as a fault.
std::string SpriteSheetParser::textureFileName(const Dictionary& sheet) {
  auto* metadata = sheet.get<Dictionary>("metadata");
  return metadata ? metadata->valueForKey("textureFileName") : std::string();
}

bool SpriteSheetParser::framesFitTexture(const std::vector<SheetFrame>& frames, Size textureSize,
                                         const std::string& fileName) {
  for (const SheetFrame& frame : frames) {
    // A rotated picture covers its swapped size. In a 100x100 texture, a 30x10 picture at (80,0)
    // would reach x = 110 upright and be refused; rotated it covers 10x30, reaches x = 90 and
    // fits. Touching the edge exactly is allowed.
    const Size stored = frame.rotated ? Size{frame.rect.size.height, frame.rect.size.width} : frame.rect.size;
    if (frame.rect.getMinX() < 0 || frame.rect.getMinY() < 0 || frame.rect.origin.x + stored.width > textureSize.width ||
        frame.rect.origin.y + stored.height > textureSize.height) {
      KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s': frame '%s' lies outside its %gx%g texture",
               fileName.c_str(), frame.name.c_str(), textureSize.width, textureSize.height);
      return false;
    }
  }
  return true;
}

}  // namespace eng
