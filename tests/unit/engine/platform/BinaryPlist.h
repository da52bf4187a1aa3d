#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <string>
#include <vector>

// The binary form of an XML property list, written by libplist.
inline std::vector<uint8_t> binaryPlistFromXml(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  char* binary = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &binary, &length);
  std::vector<uint8_t> bytes(binary, binary + length);
  plist_to_bin_free(binary);
  plist_free(root);
  return bytes;
}
