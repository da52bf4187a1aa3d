/*
 * Color values with 8-bit or float channels, opaque white by default. Going from bytes to floats
 * needs an explicit Color4F, and toColor4B goes back.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  constexpr Color3B rgb() const { return {r, g, b}; }
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
  // Divides by 255, not 256, so that 255 becomes exactly 1.
  constexpr explicit Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr bool operator==(const Color4F&) const = default;
  Color4B toColor4B() const {
    // Clamps to 0..255, and adds 0.5 so that the cast rounds instead of cutting off: 0.5 becomes
    // 127.5 + 0.5 = 128. A byte converted to float and back keeps its value.
    auto channel = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return {channel(r), channel(g), channel(b), channel(a)};
  }
};

}  // namespace eng
