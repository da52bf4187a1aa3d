#pragma once

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Array;
class String;
}  // namespace eng

// A property-list dictionary with typed reads. Every scalar of a property
// list is a string value; the reads convert it. Each read returns true when
// the key holds a value of the right kind and writes the caller's variable
// only then (and only through a non-null pointer): loaders set their default
// first, then read over it.
class KovoDictionary : public eng::Dictionary {
public:
  // An autoreleased copy of the entries of `dictionary` (null gives an empty
  // one); loaders wrap every nested dictionary this way before reading it.
  static KovoDictionary* dictionaryWithDictionary(const eng::Dictionary* dictionary);

  bool getFloat(const std::string& key, float* value) const;
  // The text as an integer; non-zero is true (a property-list true is "1").
  bool getBool(const std::string& key, bool* value) const;
  // Decimal text; values beyond the int range clamp to it.
  bool getInt(const std::string& key, int* value) const;
  // "(%f,%f)". True whenever the key holds text: coordinates that do not
  // parse keep their previous values.
  bool getPoint(const std::string& key, eng::Point* value) const;
  bool getSize(const std::string& key, eng::Size* value) const;
  // The stored string object itself, neither copied nor retained.
  bool getString(const std::string& key, eng::String** value) const;
  bool getString(const std::string& key, std::string* value) const;
  // A new array holding the stored array's elements in order.
  bool getStringArray(const std::string& key, eng::RefPtr<eng::Array>* value) const;
  bool getDictionary(const std::string& key, KovoDictionary** value) const;

private:
  const std::string* textForKey(const std::string& key) const;
};
