#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/text/TextLayout.h"

namespace eng {

class LayoutReader;

// A sprite frame as a document names it: a frame of a sprite sheet, or a
// whole image file when the sheet is empty.
struct LayoutFrameName {
  std::string sheet;
  std::string frame;
};

// One property of a node (or one keyframe value) while a document is read.
// The conversions read the value as the property's loader expects it; a value
// of the wrong shape logs a content error naming the document, node path and
// property, and yields nothing.
class LayoutProperty {
public:
  LayoutProperty(const std::string& name, const nlohmann::ordered_json& value, const LayoutReader& reader)
      : name_(name), value_(value), reader_(reader) {}

  const std::string& getName() const { return name_; }
  const nlohmann::ordered_json& getValue() const { return value_; }
  const LayoutReader& getReader() const { return reader_; }

  std::optional<float> toFloat() const;
  std::optional<int> toInt() const;
  std::optional<bool> toBool() const;
  std::optional<std::string> toString() const;
  // A plain pair of numbers, unscaled (anchor points, offsets in units).
  std::optional<Point> toPoint() const;
  // A position in design points, scaled by the resolution scale; either
  // [x, y] from the parent's bottom-left corner, or an object with "x", "y"
  // and an optional "corner" or "unit": "percent" of the parent's size.
  std::optional<Point> toPosition() const;
  // A size in design points, scaled; [w, h] or {"width", "height", "unit"}.
  std::optional<Size> toSize() const;
  // A rectangle [x, y, w, h] as written (picture pixels, unscaled).
  std::optional<Rect> toRect() const;
  // A scale factor: a number, [sx, sy], or {"x", "y", "resolution": true}
  // to multiply it by the resolution scale.
  std::optional<Point> toScale() const;
  std::optional<Color3B> toColor3B() const;
  // [r, g, b, a].
  std::optional<Color4B> toColor4B() const;
  // {"sheet": "...", "frame": "..."}; "sheet" may be left out.
  std::optional<LayoutFrameName> toFrameName() const;

  // The frame a frame name stands for: the sheet (under the reader's
  // resource root) is loaded into the frame cache and the frame taken from
  // it, or, without a sheet, the whole image. Nothing (logged) when either
  // is missing; an empty frame name is a frame of none.
  std::optional<RefPtr<SpriteFrame>> toSpriteFrame() const;
  // "normal", "additive", "opaque", "multiply", or {"src": F, "dst": F} with
  // factor names such as "one" and "oneMinusSrcAlpha".
  std::optional<BlendFunc> toBlendFunc() const;
  // "left", "center", "right".
  std::optional<TextAlignment> toTextAlignment() const;

  // A JSON number as a float; numbers beyond the float range are clamped.
  static float numberValue(const nlohmann::ordered_json& number);

  // Logs "<context>: property '<name>' <problem>".
  void reportError(const std::string& problem) const;

private:
  std::optional<Point> numberPair(const char* expected) const;

  const std::string& name_;
  const nlohmann::ordered_json& value_;
  const LayoutReader& reader_;
};

}  // namespace eng
