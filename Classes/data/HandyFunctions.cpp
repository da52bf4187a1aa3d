/*
 * Text and number helpers that keep no state of their own; the file and sprite helpers go through
 * the shared file utilities and frame cache. A file name is first resolved to a full path, and an
 * empty path means no file, which gives empty text or no sheet. Listing a sheet's frames loads it
 * into the cache, then reads its names from the file; the pattern search builds on that list.
 */
#include "data/HandyFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

float HandyFunctions::lerp(float t, float a, float b) { return (b - a) * t + a; }

int HandyFunctions::truncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // The largest int has no exact float and rounds up to 2147483648, so >= catches every value too
  // big to convert, which C++ leaves undefined.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::string HandyFunctions::loadTextFile(const std::string& path) {
  auto& files = eng::FileUtils::getInstance();
  std::string fullPath = files.fullPathForFilename(path);
  if (fullPath.empty()) return {};
  return files.getStringFromFile(fullPath);
}

eng::Array* HandyFunctions::stringToArray(const std::string& text, char separator) {
  auto* pieces = eng::Array::create();
  size_t start = 0;
  // For "a,,b," cut at commas the pieces are "a", "" and "b": the last step puts start at the
  // text's length, which ends the loop. Empty text gives an empty array.
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    pieces->addObject(eng::String::create(text.substr(start, end - start)));
    start = end + 1;
  }
  return pieces;
}

eng::Array* HandyFunctions::cvsLineToArray(const std::string& line, bool dropQuotedCommas, bool* truncated) {
  auto* fields = eng::Array::create();
  std::string field;
  field.reserve(kMaxCsvFieldLength);
  bool quoted = false;
  bool cut = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ',' && !quoted) {
      fields->addObject(eng::String::create(field));
      field.clear();
      continue;
    }
    // Only a quoted comma gets this far, since an unquoted one has already ended its field.
    if (c == ',' && dropQuotedCommas) continue;
    if (field.size() < kMaxCsvFieldLength) {
      field.push_back(c);
    } else {
      cut = true;
    }
  }
  if (truncated) *truncated = cut;
  return fields;
}

eng::Array* HandyFunctions::allSpriteFramesKeysInFile(const std::string& sheetFile) {
  eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheetFile);
  std::string fullPath = eng::FileUtils::getInstance().fullPathForFilename(sheetFile);
  eng::Dictionary* sheet = fullPath.empty() ? nullptr : eng::PropertyList::dictionaryFromFile(fullPath);
  auto* frames = sheet ? sheet->get<eng::Dictionary>("frames") : nullptr;
  if (!frames) {
    KOVO_LOG("ERROR: Unable to open sprites file %s", sheetFile.c_str());
    return nullptr;
  }
  std::vector<std::string> names = frames->allKeys();
  std::sort(names.begin(), names.end());  // byte-wise, as sortAlphaNumeric
  auto* keys = eng::Array::create();
  keys->reserve(names.size());
  for (auto& name : names) keys->addObject(eng::String::create(std::move(name)));
  return keys;
}

eng::Array* HandyFunctions::allSpriteFramesInFile(const std::string& sheetFile, const char* pattern) {
  auto* result = eng::Array::create();
  eng::Array* names = allSpriteFramesKeysInFile(sheetFile);
  if (!names) return result;
  auto& cache = eng::SpriteFrameCache::getInstance();
  for (const auto& item : *names) {
    const auto& name = static_cast<const eng::String*>(item.get())->getText();
    if (pattern && name.find(pattern) == std::string::npos) continue;
    // A name the cache does not know is skipped, so the result can be shorter than the list of
    // names.
    if (auto* frame = cache.spriteFrameByName(name)) result->addObject(frame);
  }
  return result;
}

int HandyFunctions::sortAlphaNumeric(const eng::Ref* a, const eng::Ref* b) {
  // An object that is not a String, or is null, compares as empty text.
  const auto* left = dynamic_cast<const eng::String*>(a);
  const auto* right = dynamic_cast<const eng::String*>(b);
  return std::strcmp(left ? left->c_str() : "", right ? right->c_str() : "");
}

std::string HandyFunctions::formatScore(int value) {
  std::string text = std::to_string(value);
  // A minus sign is not a digit: no comma goes right after it.
  const long firstDigit = value < 0 ? 1 : 0;
  // The position is signed because it can fall below zero. For -1234567 commas go in at 5 and then
  // at 2, giving -1,234,567; for -123 it starts at 1, which is not past the sign, so nothing is
  // inserted.
  for (long position = static_cast<long>(text.size()) - 3; position > firstDigit; position -= 3) {
    text.insert(static_cast<size_t>(position), ",");
  }
  return text;
}
