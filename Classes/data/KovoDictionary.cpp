/*
 * Turns the text values of a property list into typed values. Scalar reads fetch the text first
 * and convert it only if the key holds a string, so a false return leaves the caller's variable
 * untouched. Nested arrays and dictionaries are handed out as new containers, while a string
 * object is handed out directly.
 */
#include "data/KovoDictionary.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Array.h"
#include "engine/core/String.h"

namespace {

// Leading decimal digits count, anything else reads 0, like atoi, but an
// out-of-range number clamps instead of being undefined.
int parseInt(const std::string& text) {
  // strtol saturates at the limits of long, so the comparisons below hold for text of any length:
  // "99999999999" gives 2147483647 whether long has 32 or 64 bits.
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Both coordinates of "(%f,%f)"; the ones that do not parse keep their values.
void parsePair(const std::string& text, float& first, float& second) {
  float a = first, b = second;
  // The count covers leading matches only: "(3,x)" returns 1 and sets just the first, while empty
  // text returns a negative value and sets neither.
  int parsed = std::sscanf(text.c_str(), "(%f,%f)", &a, &b);
  if (parsed >= 1) first = a;
  if (parsed >= 2) second = b;
}

}  // namespace

KovoDictionary* KovoDictionary::dictionaryWithDictionary(const eng::Dictionary* dictionary) {
  auto* copy = new KovoDictionary();
  if (dictionary) copy->copyEntriesFrom(dictionary);
  // Gives the creation reference to the autorelease pool, so a caller that keeps the copy must
  // retain it.
  copy->autorelease();
  return copy;
}

const std::string* KovoDictionary::textForKey(const std::string& key) const {
  const auto* string = get<eng::String>(key);
  return string ? &string->getText() : nullptr;
}

bool KovoDictionary::getFloat(const std::string& key, float* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  // Text without a leading number converts to 0 and still counts as found, so it replaces the
  // caller's default.
  if (value) *value = static_cast<float>(std::strtod(text->c_str(), nullptr));
  return true;
}

bool KovoDictionary::getBool(const std::string& key, bool* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  // Only numeric text can be true: "1" and "-1" are, but the word "true" parses as 0 and reads as
  // false.
  if (value) *value = parseInt(*text) != 0;
  return true;
}

bool KovoDictionary::getInt(const std::string& key, int* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  if (value) *value = parseInt(*text);
  return true;
}

bool KovoDictionary::getPoint(const std::string& key, eng::Point* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  if (value) parsePair(*text, value->x, value->y);
  return true;
}

bool KovoDictionary::getSize(const std::string& key, eng::Size* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  if (value) parsePair(*text, value->width, value->height);
  return true;
}

bool KovoDictionary::getString(const std::string& key, eng::String** value) const {
  auto* string = get<eng::String>(key);
  if (!string) return false;
  if (value) *value = string;
  return true;
}

bool KovoDictionary::getString(const std::string& key, std::string* value) const {
  const std::string* text = textForKey(key);
  if (!text) return false;
  if (value) *value = *text;
  return true;
}

bool KovoDictionary::getStringArray(const std::string& key, eng::RefPtr<eng::Array>* value) const {
  const auto* array = get<eng::Array>(key);
  if (!array) return false;
  if (value) *value = eng::Array::createWithArray(array);
  return true;
}

bool KovoDictionary::getDictionary(const std::string& key, KovoDictionary** value) const {
  const auto* dictionary = get<eng::Dictionary>(key);
  if (!dictionary) return false;
  if (value) *value = dictionaryWithDictionary(dictionary);
  return true;
}
