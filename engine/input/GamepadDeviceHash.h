#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// The model hash gamepad messages carry: 32-bit FNV-1a over the text that
// names the controller model. For SDL controllers that text is the GUID as
// SDL_JoystickGetGUIDString writes it (32 lower-case hex digits), which is
// the same for every pad of one model and stable across runs and machines.
constexpr uint32_t gamepadDeviceHash(std::string_view modelText) {
  uint32_t hash = 2166136261u;
  for (char c : modelText) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The keyboard's virtual controller.
inline constexpr uint32_t kKeyboardDeviceHash = gamepadDeviceHash("keyboard");
inline constexpr int kKeyboardPlayerIndex = 0;

}  // namespace eng
