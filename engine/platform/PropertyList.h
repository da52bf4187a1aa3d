#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class Array;
class Dictionary;
class Ref;

// Property lists (XML or binary) read into the engine's value objects. Every
// scalar becomes a String:
//   boolean  "1" or "0"
//   integer  decimal text (values above 2^63 - 1 read as their signed
//            64-bit two's complement, the way libplist stores negatives)
//   real     the shortest text that reads back as the same float ("0.5",
//            "2"); reals beyond float range keep double precision
//   date     ISO 8601 in UTC, "2001-01-01T00:00:00Z"
//   data     base64 with padding
//   uid      decimal text
// Results are autoreleased. Failures return null and log a line naming the
// source and the problem.
class PropertyList {
public:
  static Dictionary* dictionaryFromFile(const std::string& path);
  static Array* arrayFromFile(const std::string& path);
  // The root object (Dictionary, Array or String); `name` names the source
  // in log lines.
  static Ref* objectFromMemory(const uint8_t* data, size_t size, const std::string& name);

  // Writes an XML property list: String values as strings, Integer, Float
  // and Bool boxes as their own types. Replaces the file atomically.
  static bool writeToFile(const Dictionary* dictionary, const std::string& path);

private:
  static Ref* objectFromFile(const std::string& path);
};

}  // namespace eng
