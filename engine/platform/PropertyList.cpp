/*
 * Converts between libplist trees and the engine's value objects. Reading checks the raw bytes
 * against PropertyListLimits, parses them, then recursively copies the tree into Dictionary, Array
 * and String objects, so the tree can be freed before the result is returned. Writing recursively
 * builds a tree from the objects, turns it into XML and swaps the file into place. A writing
 * failure travels up through one shared problem string, and each level frees its partial tree on
 * the way.
 */
#include "engine/platform/PropertyList.h"

#include <plist/plist.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyListLimits.h"

namespace eng {
namespace {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

// Seconds between the Unix epoch and the property-list epoch, 2001-01-01.
constexpr int64_t kPlistEpochOffset = 978307200;

// Formats through float when the value fits, so a stored 0.1 gives "0.1". A finite double such as
// 1e300 becomes infinite as a float and is formatted as a double instead. The shortest form of
// either type fits well within 64 characters.
std::string shortestRealText(double value) {
  char buffer[64];
  auto asFloat = static_cast<float>(value);
  bool fitsFloat = std::isfinite(asFloat) || !std::isfinite(value);
  auto result = fitsFloat ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string dateText(plist_t node) {
  int32_t seconds = 0;
  int32_t microseconds = 0;
  plist_get_date_val(node, &seconds, &microseconds);
  // Widened to 64 bits before adding, because a large 32-bit second count plus the offset would
  // overflow int32_t.
  time_t unixTime = static_cast<time_t>(int64_t{seconds} + kPlistEpochOffset);
  std::tm utc{};
  gmtime_r(&unixTime, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buffer;
}

// Encodes three bytes at a time into four characters, with '=' standing for missing bytes at the
// end. The single byte 0x4D becomes the chunk 0x4D0000, whose top two 6-bit groups are 19 and 16,
// giving "TQ==".
std::string base64Text(plist_t node) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint64_t length = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &length));
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((length + 2) / 3 * 4);
  for (uint64_t i = 0; i < length; i += 3) {
    uint32_t chunk = uint32_t{bytes[i]} << 16;
    if (i + 1 < length) chunk |= uint32_t{bytes[i + 1]} << 8;
    if (i + 2 < length) chunk |= bytes[i + 2];
    text += kAlphabet[(chunk >> 18) & 63];
    text += kAlphabet[(chunk >> 12) & 63];
    text += i + 1 < length ? kAlphabet[(chunk >> 6) & 63] : '=';
    text += i + 2 < length ? kAlphabet[chunk & 63] : '=';
  }
  return text;
}

// Takes ownership of a string libplist allocated: copies it and frees the original. Null gives "".
std::string ownedText(char* text) {
  std::string copy = text ? text : "";
  free(text);
  return copy;
}

std::string scalarText(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value ? "1" : "0";
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // The signed cast brings negatives back: a stored 2^64 - 1 reads as "-1".
      return std::to_string(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return shortestRealText(value);
    }
    case PLIST_STRING: {
      uint64_t length = 0;
      // This pointer still belongs to the node and must not be freed, unlike the copy handed out
      // for a key below. Using the length avoids a second scan for the end.
      const char* text = plist_get_string_ptr(node, &length);
      return text ? std::string(text, length) : std::string();
    }
    case PLIST_KEY: {
      char* text = nullptr;
      plist_get_key_val(node, &text);
      return ownedText(text);
    }
    case PLIST_DATE:
      return dateText(node);
    case PLIST_DATA:
      return base64Text(node);
    case PLIST_UID: {
      uint64_t value = 0;
      plist_get_uid_val(node, &value);
      return std::to_string(value);
    }
    // Node types without a text form become an empty String and do not fail the whole list.
    default:
      return {};
  }
}

RefPtr<Ref> objectFromNode(plist_t node);

RefPtr<Ref> dictionaryFromNode(plist_t node) {
  auto dictionary = makeRef<Dictionary>();
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(node, &iterator);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, iterator, &key, &value);
    // A null value marks the end of the dictionary; the key is freed here because ownedText does
    // not get to see it.
    if (!value) {
      free(key);
      break;
    }
    dictionary->setObject(objectFromNode(value), ownedText(key));
  }
  // The iterator is a plain allocation that the caller has to free; it does not own the items it
  // walked over.
  free(iterator);
  return dictionary;
}

RefPtr<Ref> arrayFromNode(plist_t node) {
  auto array = makeRef<Array>();
  uint32_t count = plist_array_get_size(node);
  array->reserve(count);
  // The items are borrowed from the array node, so only the converted objects are kept.
  for (uint32_t i = 0; i < count; ++i) array->addObject(objectFromNode(plist_array_get_item(node, i)));
  return array;
}

// Nesting was bounded before parsing, so the recursion is too.
RefPtr<Ref> objectFromNode(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_DICT:
      return dictionaryFromNode(node);
    case PLIST_ARRAY:
      return arrayFromNode(node);
    default:
      return makeRef<String>(scalarText(node));
  }
}

// The extra retain is the reference that autorelease later gives back, so the object survives when
// the caller's RefPtr lets go of its own.
Ref* autoreleased(const RefPtr<Ref>& object) {
  object->retain();
  return object->autorelease();
}

plist_t nodeFromObject(const Ref* object, int depth, std::string& problem);

plist_t dictionaryNode(const Dictionary& dictionary, int depth, std::string& problem) {
  plist_t node = plist_new_dict();
  for (const auto& [key, value] : dictionary) {
    plist_t child = nodeFromObject(value.get(), depth + 1, problem);
    // Stops at the first child that fails and returns the partial node. nodeFromObject sees that
    // problem is set and frees it.
    if (!child) break;
    // The dictionary node takes ownership of the child, so freeing the root frees the whole tree.
    plist_dict_set_item(node, key.c_str(), child);
  }
  return node;
}

plist_t arrayNode(const Array& array, int depth, std::string& problem) {
  plist_t node = plist_new_array();
  for (const auto& value : array) {
    plist_t child = nodeFromObject(value.get(), depth + 1, problem);
    if (!child) break;
    plist_array_append_item(node, child);
  }
  return node;
}

// Null with `problem` set when the object cannot be written; the depth
// bound also stops a container that holds itself.
plist_t nodeFromObject(const Ref* object, int depth, std::string& problem) {
  if (depth > PropertyListLimits::kMaxDepth) {
    problem = "nested deeper than " + std::to_string(PropertyListLimits::kMaxDepth) + " levels";
    return nullptr;
  }
  plist_t node = nullptr;
  if (auto* text = dynamic_cast<const String*>(object)) {
    node = plist_new_string(text->c_str());
  } else if (auto* dictionary = dynamic_cast<const Dictionary*>(object)) {
    node = dictionaryNode(*dictionary, depth, problem);
  } else if (auto* array = dynamic_cast<const Array*>(object)) {
    node = arrayNode(*array, depth, problem);
  } else if (auto* integer = dynamic_cast<const Integer*>(object)) {
    // Sign-extends to 64 bits first, so -1 is stored as 2^64 - 1, which scalarText casts back to
    // -1.
    node = plist_new_uint(static_cast<uint64_t>(int64_t{integer->getValue()}));
  } else if (auto* real = dynamic_cast<const Float*>(object)) {
    node = plist_new_real(real->getValue());
  } else if (auto* boolean = dynamic_cast<const Bool*>(object)) {
    node = plist_new_bool(boolean->getValue());
  } else {
    // A null object also ends here, since every dynamic_cast above yields null for it.
    problem = "a value is not a property-list type";
    return nullptr;
  }
  // A container may come back partly filled after a child failed. Freeing it here also frees the
  // children already attached, and the null tells the next level up to do the same.
  if (!problem.empty()) {
    plist_free(node);
    return nullptr;
  }
  return node;
}

// Writes a sibling ".tmp" file and renames it over the target, so a failed write leaves the
// previous file untouched. The sibling lies in the same folder, which lets the rename replace the
// target in one step.
bool writeAtomically(const std::string& path, const char* data, size_t size) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Flushing explicitly brings out errors that closing the stream in its destructor would hide.
    // The enclosing block closes the file before the rename.
    if (!out.write(data, static_cast<std::streamsize>(size)) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

Ref* PropertyList::objectFromMemory(const uint8_t* data, size_t size, const std::string& name) {
  // Must run before the parser, whose recursion depends on these bounds. The size limit also keeps
  // the cast to uint32_t below from cutting anything off.
  if (std::string problem = PropertyListLimits::check(data, size); !problem.empty()) {
    KOVO_LOG("Unable to read property list '%s': %s", name.c_str(), problem.c_str());
    return nullptr;
  }
  plist_t root = nullptr;
  // An empty buffer passes the limits check but is not parsed; root stays null and is reported
  // below.
  if (size > 0) plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
  PlistHolder holder(root);
  if (!root) {
    KOVO_LOG("Unable to read property list '%s': not a property list", name.c_str());
    return nullptr;
  }
  return autoreleased(objectFromNode(root));
}

Ref* PropertyList::objectFromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!FileUtils::getInstance().getFileData(path, bytes)) {
    KOVO_LOG("Unable to read property list '%s': the file cannot be read", path.c_str());
    return nullptr;
  }
  return objectFromMemory(bytes.data(), bytes.size(), path);
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& path) {
  Ref* object = objectFromFile(path);
  auto* dictionary = dynamic_cast<Dictionary*>(object);
  // A null object was already logged by objectFromFile, so only a root of the wrong type is logged
  // here. That object is left to the autorelease pool.
  if (object && !dictionary) KOVO_LOG("Unable to read property list '%s': not a dictionary", path.c_str());
  return dictionary;
}

Array* PropertyList::arrayFromFile(const std::string& path) {
  Ref* object = objectFromFile(path);
  auto* array = dynamic_cast<Array*>(object);
  if (object && !array) KOVO_LOG("Unable to read property list '%s': not an array", path.c_str());
  return array;
}

// The path is used as given, without a search through the asset roots. A null dictionary is
// refused with a log line, because nodeFromObject rejects it.
bool PropertyList::writeToFile(const Dictionary* dictionary, const std::string& path) {
  std::string problem;
  // The root counts as level 1 towards the depth limit.
  PlistHolder root(nodeFromObject(dictionary, 1, problem));
  if (!root) {
    KOVO_LOG("Unable to write property list '%s': %s", path.c_str(), problem.c_str());
    return false;
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
  bool written = xml && writeAtomically(path, xml, length);
  plist_to_xml_free(xml);
  if (!written) KOVO_LOG("Unable to write property list '%s': the file cannot be written", path.c_str());
  return written;
}

}  // namespace eng
