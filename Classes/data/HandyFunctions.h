#pragma once

#include <string>

namespace eng {
class Array;
class Ref;
}  // namespace eng

// Stateless helpers shared by the loaders and the score displays.
class HandyFunctions {
public:
  // The longest text a CSV field keeps: its buffer holds 256 bytes with the
  // terminator.
  static constexpr size_t kMaxCsvFieldLength = 255;

  HandyFunctions() = delete;

  // (b - a) * t + a; t is not clamped.
  static float lerp(float t, float a, float b);

  // `value` toward zero, held to int's range; NaN reads 0.
  static int truncateToInt(float value);

  // The whole file `path` (an asset name or full path) as text; empty when
  // it cannot be read.
  static std::string loadTextFile(const std::string& path);

  // `text` cut at every `separator`: adjacent separators give an empty piece,
  // a trailing one gives no empty last piece. Autoreleased array of String.
  static eng::Array* stringToArray(const std::string& text, char separator);

  // The fields of one CSV line. A double quote toggles quoting and is never
  // kept; an unquoted comma ends a field; a quoted comma is kept unless
  // `dropQuotedCommas` ("1,000" reads 1000). Text after the last unquoted
  // comma is not a field. A field keeps at most kMaxCsvFieldLength bytes;
  // `truncated`, when given, tells whether any field was cut.
  static eng::Array* cvsLineToArray(const std::string& line, bool dropQuotedCommas, bool* truncated = nullptr);

  // Loads the sprite sheet into the frame cache and returns the names of its
  // frames sorted byte-wise; null (logged) when the sheet has no "frames".
  static eng::Array* allSpriteFramesKeysInFile(const std::string& sheetFile);
  // The cached frames of the sheet whose names contain `pattern` (every one
  // when null), in name order.
  static eng::Array* allSpriteFramesInFile(const std::string& sheetFile, const char* pattern);

  // Byte-wise comparison of two String objects: negative, zero or positive.
  static int sortAlphaNumeric(const eng::Ref* a, const eng::Ref* b);

  // Decimal text with a comma between groups of three digits: 1,234,567.
  static std::string formatScore(int value);
};
