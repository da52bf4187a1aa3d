/*
 * Turns a text font description into line metrics, page file names, glyphs and kerning pairs, and
 * caches the fonts loaded by file name. fontForFile tries the cache, then reads the file and hands
 * its bytes to createWithText, whose parser writes straight into the new font. Each line is split
 * into a tag and attributes and handled by its tag, while checks that span lines, such as whether
 * a glyph's page exists, wait until the end. A font that fails to parse is released and not
 * cached.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// Limits page ids to 0 to 63, so a single line cannot make the page list grow beyond 64 entries.
constexpr int kMaxPages = 64;
constexpr int64_t kMaxCodePoint = 0x10FFFF;

// Both views point into the text being parsed, so an attribute is valid only as long as that text.
struct Attribute {
  std::string_view key;
  std::string_view value;
};

// Counting '\r' as a space lets files with Windows line endings parse like the others.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits `tag key=value key="quoted value" ...` into its tag and attributes.
// False when a quote is left open.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Attribute>& attributes) {
  attributes.clear();
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && isSpace(line[i])) ++i;
  };
  skipSpaces();
  size_t start = i;
  while (i < line.size() && !isSpace(line[i])) ++i;
  tag = line.substr(start, i - start);
  while (true) {
    skipSpaces();
    if (i >= line.size()) return true;
    start = i;
    while (i < line.size() && !isSpace(line[i]) && line[i] != '=') ++i;
    // A key without '=' keeps an empty value, and "=5" gives an empty key with value 5. Either way
    // i moves forward, so the loop ends.
    Attribute attribute{line.substr(start, i - start), {}};
    if (i < line.size() && line[i] == '=') {
      ++i;
      if (i < line.size() && line[i] == '"') {
        // A quoted value may contain spaces and '=', and ends at the next quote; there is no
        // escape for a quote inside it.
        size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        attribute.value = line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        attribute.value = line.substr(start, i - start);
      }
    }
    attributes.push_back(attribute);
  }
}

std::optional<int64_t> parseInteger(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Requiring ptr to reach the end refuses trailing characters: "12px" and "1.5" fail instead of
  // being read as 12 and 1.
  if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The map is built on first use and holds a reference to each cached font until purgeCachedFonts
// clears it.
std::unordered_map<std::string, RefPtr<BitmapFont>>& fontCache() {
  static std::unordered_map<std::string, RefPtr<BitmapFont>> cache;
  return cache;
}

// The first code point fills the high 32 bits, so order matters: (65, 86) and (86, 65) are
// different keys.
uint64_t kerningKey(uint32_t first, uint32_t second) { return (uint64_t{first} << 32) | second; }

}  // namespace

// Reads the font line by line; the first fault ends the parse with a log line.
class BitmapFont::Parser {
public:
  Parser(BitmapFont& font) : font_(font) {}

  bool parse(std::string_view text) {
    if (text.substr(0, 3) == "BMF") return fail("binary fonts are not supported, use the text format");
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      // A last line without a newline runs to the end of the text; pos then becomes size + 1 and
      // the loop stops.
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber_;
      if (!parseLine(text.substr(pos, end - pos))) return false;
      pos = end + 1;
    }
    return finish();
  }

private:
  bool parseLine(std::string_view line) {
    std::string_view tag;
    if (!splitLine(line, tag, attributes_)) return fail("unterminated quote");
    if (tag == "common") return parseCommon();
    if (tag == "page") return parsePage();
    if (tag == "char") return parseChar();
    if (tag == "kerning") return parseKerning();
    return true;  // info, chars, kernings and unknown tags carry nothing we need
  }

  bool parseCommon() {
    int64_t lineHeight = 0, base = 0, pages = 0;
    if (!read("lineHeight", lineHeight, 1, 1 << 16) || !read("base", base, -(1 << 16), 1 << 16) ||
        !read("scaleW", scaleWidth_, 0, 1 << 16) || !read("scaleH", scaleHeight_, 0, 1 << 16) ||
        !read("pages", pages, 0, kMaxPages))
      return false;
    // The smallest value read accepts is 1, so 0 here means the key was absent.
    if (lineHeight == 0) return fail("common has no lineHeight");
    font_.lineHeight_ = static_cast<float>(lineHeight);
    font_.base_ = static_cast<float>(base);
    declaredPages_ = pages;
    return true;
  }

  bool parsePage() {
    int64_t id = -1;
    if (!read("id", id, 0, kMaxPages - 1)) return false;
    // The accepted range starts at 0, so -1 remains only when the line gave no id.
    if (id < 0) return fail("page has no id");
    const Attribute* file = find("file");
    if (!file || file->value.empty()) return fail("page has no file");
    auto& pages = font_.pageFiles_;
    // Pages may come in any order: id 2 arriving first makes three entries, two of them empty, and
    // finish refuses the font if a gap is left.
    if (pages.size() <= static_cast<size_t>(id)) pages.resize(id + 1);
    pages[id] = std::string(file->value);
    return true;
  }

  bool parseChar() {
    // Only id is required; the other keys count as 0 when absent.
    int64_t id = -1, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
    constexpr int64_t kCoordinate = 1 << 16;
    if (!read("id", id, 0, kMaxCodePoint) || !read("x", x, 0, kCoordinate) || !read("y", y, 0, kCoordinate) ||
        !read("width", width, 0, kCoordinate) || !read("height", height, 0, kCoordinate) ||
        !read("xoffset", xOffset, -kCoordinate, kCoordinate) || !read("yoffset", yOffset, -kCoordinate, kCoordinate) ||
        !read("xadvance", xAdvance, -kCoordinate, kCoordinate) || !read("page", page, 0, kMaxPages - 1))
      return false;
    if (id < 0) return fail("char has no id");
    // A page size of 0, which is also its value until a common line is read, turns the check off
    // for that axis. With scaleW 256 and x 250, a width of 6 fits and 7 is refused.
    if ((scaleWidth_ > 0 && x + width > scaleWidth_) || (scaleHeight_ > 0 && y + height > scaleHeight_))
      return fail("char " + std::to_string(id) + " lies outside its page");
    BitmapGlyph glyph;
    glyph.textureRect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                             static_cast<float>(height));
    glyph.xOffset = static_cast<float>(xOffset);
    glyph.yOffset = static_cast<float>(yOffset);
    glyph.xAdvance = static_cast<float>(xAdvance);
    glyph.page = static_cast<int>(page);
    // A later line with the same id replaces the earlier glyph.
    font_.glyphs_[static_cast<uint32_t>(id)] = glyph;
    return true;
  }

  bool parseKerning() {
    int64_t first = -1, second = -1, amount = 0;
    if (!read("first", first, 0, kMaxCodePoint) || !read("second", second, 0, kMaxCodePoint) ||
        !read("amount", amount, -(1 << 16), 1 << 16))
      return false;
    if (first < 0 || second < 0) return fail("kerning needs first and second");
    font_.kernings_[kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] =
        static_cast<float>(amount);
    return true;
  }

  bool finish() {
    if (font_.lineHeight_ <= 0) return fail("no common line with a lineHeight", false);
    if (font_.pageFiles_.empty()) return fail("no page", false);
    // Only an excess is refused here, and a declared count of 0 or none at all sets no limit.
    if (declaredPages_ > 0 && font_.pageFiles_.size() > static_cast<size_t>(declaredPages_))
      return fail("more pages than common declares", false);
    for (size_t id = 0; id < font_.pageFiles_.size(); ++id)
      if (font_.pageFiles_[id].empty()) return fail("page " + std::to_string(id) + " is missing", false);
    // Checked only now because a char line may come before the line of its page.
    for (const auto& [codePoint, glyph] : font_.glyphs_)
      if (static_cast<size_t>(glyph.page) >= font_.pageFiles_.size())
        return fail("char " + std::to_string(codePoint) + " uses a missing page", false);
    return true;
  }

  // The first match wins when a key is repeated. The pointer is good only until the next line
  // refills attributes_.
  const Attribute* find(std::string_view key) const {
    for (const Attribute& attribute : attributes_)
      if (attribute.key == key) return &attribute;
    return nullptr;
  }

  // Leaves `value` untouched when the key is absent.
  bool read(std::string_view key, int64_t& value, int64_t minimum, int64_t maximum) {
    const Attribute* attribute = find(key);
    // An absent key counts as success, so callers spot a missing required key by the default they
    // put in value.
    if (!attribute) return true;
    std::optional<int64_t> number = parseInteger(attribute->value);
    if (!number) return fail(std::string(key) + " is not a number: \"" + std::string(attribute->value) + "\"");
    if (*number < minimum || *number > maximum) return fail(std::string(key) + " is out of range");
    value = *number;
    return true;
  }

  // Returns false in every case, so a caller can log the fault and give up in one statement. The
  // checks made after the last line pass false for atLine, as no single line is to blame.
  bool fail(const std::string& what, bool atLine = true) {
    if (atLine)
      KOVO_LOG("BitmapFont: %s line %d: %s", font_.fileName_.c_str(), lineNumber_, what.c_str());
    else
      KOVO_LOG("BitmapFont: %s: %s", font_.fileName_.c_str(), what.c_str());
    return false;
  }

  BitmapFont& font_;
  std::vector<Attribute> attributes_;
  int lineNumber_ = 0;
  int64_t scaleWidth_ = 0;
  int64_t scaleHeight_ = 0;
  int64_t declaredPages_ = 0;
};

BitmapFont* BitmapFont::createWithText(std::string_view text, const std::string& fileName) {
  auto* font = new BitmapFont();
  font->fileName_ = fileName;
  if (!Parser(*font).parse(text)) {
    // Drops the reference held since construction, and whatever the parser had already filled in
    // goes with the font.
    font->release();
    return nullptr;
  }
  font->autorelease();
  return font;
}

BitmapFont* BitmapFont::fontForFile(const std::string& name) {
  auto& cache = fontCache();
  // The caller gets a borrowed pointer and must retain the font to keep it beyond a purge of the
  // cache.
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  std::vector<uint8_t> bytes;
  if (!FileUtils::getInstance().getFileData(name, bytes)) {
    KOVO_LOG("BitmapFont: %s: the file cannot be read", name.c_str());
    return nullptr;
  }
  // The view borrows bytes, which outlives the parse; the font keeps only copies of names and
  // numbers.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  BitmapFont* font = createWithText(text, name);
  // Failures are not remembered, so the next request for the same name reads the file again.
  if (font) cache.emplace(name, font);
  return font;
}

void BitmapFont::purgeCachedFonts() { fontCache().clear(); }

std::string BitmapFont::pageAssetName(size_t page) const {
  // Page names are relative to the font's folder: "fonts/a.fnt" with page "a.png" gives
  // "fonts/a.png". A font name without a slash adds no folder.
  size_t slash = fileName_.rfind('/');
  std::string folder = slash == std::string::npos ? "" : fileName_.substr(0, slash + 1);
  return page < pageFiles_.size() ? folder + pageFiles_[page] : "";
}

// The result points into the font's own map, so it must not be used after the font is gone.
const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
  if (kernings_.empty()) return 0;
  auto it = kernings_.find(kerningKey(first, second));
  // A pair without an entry gives 0, so callers can add the result without checking.
  return it == kernings_.end() ? 0 : it->second;
}

}  // namespace eng
