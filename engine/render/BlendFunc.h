#pragma once

namespace eng {

enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstColor,
  OneMinusDstColor,
  DstAlpha,
  OneMinusDstAlpha,
};

// How a drawn pixel combines with the target: result = src * source + dst * destination.
// Textures hold straight (not premultiplied) alpha, so the renderer treats a
// source factor of One like SrcAlpha: (One, One) is the usual additive glow.
struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

  static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
  static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
  static constexpr BlendFunc multiply() { return {BlendFactor::DstColor, BlendFactor::Zero}; }

  constexpr bool operator==(const BlendFunc&) const = default;
};

}  // namespace eng
