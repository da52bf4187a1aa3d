#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// Bounds a property list must keep before libplist may parse it. libplist's
// parsers recurse once per nesting level, and its binary reader copies every
// shared object, so a small hostile file could exhaust the stack or memory.
class PropertyListLimits {
public:
  static constexpr int kMaxDepth = 256;
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  // Objects a binary list may expand to once shared objects are copied.
  static constexpr uint32_t kMaxObjects = 4'000'000;

  // "" when the buffer is within bounds, otherwise what is wrong with it.
  static std::string check(const uint8_t* data, size_t size);

private:
  static std::string checkXml(const uint8_t* data, size_t size);
  static std::string checkBinary(const uint8_t* data, size_t size);
};

}  // namespace eng
