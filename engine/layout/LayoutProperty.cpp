/*
 * Turns the JSON values of a layout document into typed engine values. Small helpers test shapes
 * and read numbers, and the member conversions build on them, reporting through the reader, which
 * knows the place in the document. The reader also supplies the resolution scale, parent size and
 * resource root, while pictures come through the shared texture and frame caches. A property holds
 * only references to its name, value and reader, so it must not outlive them.
 */
#include "engine/layout/LayoutProperty.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value that is not a number look the same to the caller, which reports both
// with one message.
std::optional<float> numberAt(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  return LayoutProperty::numberValue(*it);
}

// Adding 0.5 before the truncating cast rounds to the nearest step: 127.5 becomes 128. Values of
// 255 and above are caught first, so the sum stays below 256 and fits.
uint8_t clampChannel(const Json& value) {
  const float channel = LayoutProperty::numberValue(value);
  return static_cast<uint8_t>(channel <= 0 ? 0 : channel >= 255 ? 255 : channel + 0.5f);
}

// The length must match exactly, so [1, 2, 3] is not accepted as a pair.
bool isNumberArray(const Json& value, size_t size) {
  if (!value.is_array() || value.size() != size) return false;
  for (const Json& element : value)
    if (!element.is_number()) return false;
  return true;
}

// Where a corner-relative position starts, in the parent's space.
std::optional<Point> cornerOrigin(const std::string& corner, Size parent) {
  if (corner == "bottomLeft") return Point{0, 0};
  if (corner == "bottomRight") return Point{parent.width, 0};
  if (corner == "topLeft") return Point{0, parent.height};
  if (corner == "topRight") return Point{parent.width, parent.height};
  return std::nullopt;
}

// Any other unit, or none, leaves the value in design points.
bool isPercent(const Json& object) {
  auto unit = object.find("unit");
  return unit != object.end() && *unit == "percent";
}

}  // namespace

// The clamp is done in double because casting a double beyond the float range is undefined. 1e300
// becomes the largest float.
float LayoutProperty::numberValue(const nlohmann::ordered_json& number) {
  const double value = number.get<double>();
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

void LayoutProperty::reportError(const std::string& problem) const {
  reader_.reportError("property '" + name_ + "' " + problem);
}

std::optional<float> LayoutProperty::toFloat() const {
  if (value_.is_number()) return numberValue(value_);
  reportError("expects a number");
  return std::nullopt;
}

std::optional<int> LayoutProperty::toInt() const {
  // 3.0 is refused, since the JSON library stores it as a floating-point number.
  if (value_.is_number_integer()) return value_.get<int>();
  reportError("expects an integer");
  return std::nullopt;
}

std::optional<bool> LayoutProperty::toBool() const {
  if (value_.is_boolean()) return value_.get<bool>();
  reportError("expects true or false");
  return std::nullopt;
}

std::optional<std::string> LayoutProperty::toString() const {
  if (value_.is_string()) return value_.get<std::string>();
  reportError("expects a string");
  return std::nullopt;
}

std::optional<Point> LayoutProperty::numberPair(const char* expected) const {
  if (isNumberArray(value_, 2)) return Point{numberValue(value_[0]), numberValue(value_[1])};
  reportError(expected);
  return std::nullopt;
}

std::optional<Point> LayoutProperty::toPoint() const { return numberPair("expects [x, y]"); }

std::optional<Point> LayoutProperty::toPosition() const {
  const float scale = reader_.getResolutionScale();
  if (!value_.is_object()) {
    auto point = numberPair("expects [x, y] or {\"x\", \"y\"}");
    if (point) *point *= scale;
    return point;
  }
  auto x = numberAt(value_, "x"), y = numberAt(value_, "y");
  if (!x || !y) {
    reportError("expects numbers \"x\" and \"y\"");
    return std::nullopt;
  }
  const Size parent = reader_.getParentSize();
  // Percent is tested before the corner, so a corner given along with it is ignored. The
  // resolution scale is not applied: 50 and 25 in an 800 by 600 parent give (400, 150).
  if (isPercent(value_)) return Point{*x * parent.width / 100.0f, *y * parent.height / 100.0f};
  auto corner = value_.find("corner");
  if (corner == value_.end()) return Point{*x, *y} * scale;
  // A corner that is not a string ends in the same error as an unknown name.
  auto origin = corner->is_string() ? cornerOrigin(corner->get<std::string>(), parent) : std::nullopt;
  if (!origin) {
    reportError("has an unknown corner (bottomLeft, bottomRight, topLeft, topRight)");
    return std::nullopt;
  }
  // Offsets point inwards from right and top corners.
  const float dx = origin->x > 0 ? -*x : *x;
  const float dy = origin->y > 0 ? -*y : *y;
  // Only the offset is scaled, not the origin. For topRight in an 800 by 600 parent at scale 2, x
  // 10 and y 20 give (800 - 20, 600 - 40), which is (780, 560).
  return *origin + Point{dx, dy} * scale;
}

std::optional<Size> LayoutProperty::toSize() const {
  if (!value_.is_object()) {
    auto pair = numberPair("expects [width, height] or {\"width\", \"height\"}");
    if (!pair) return std::nullopt;
    return Size{pair->x, pair->y} * reader_.getResolutionScale();
  }
  auto width = numberAt(value_, "width"), height = numberAt(value_, "height");
  if (!width || !height) {
    reportError("expects numbers \"width\" and \"height\"");
    return std::nullopt;
  }
  // Design points are scaled, percentages are not: a width of 50 percent in a 640 wide parent is
  // 320 at any resolution scale.
  if (!isPercent(value_)) return Size{*width, *height} * reader_.getResolutionScale();
  const Size parent = reader_.getParentSize();
  return Size{*width * parent.width / 100.0f, *height * parent.height / 100.0f};
}

std::optional<Rect> LayoutProperty::toRect() const {
  if (!isNumberArray(value_, 4)) {
    reportError("expects [x, y, width, height]");
    return std::nullopt;
  }
  return Rect{numberValue(value_[0]), numberValue(value_[1]), numberValue(value_[2]), numberValue(value_[3])};
}

// A single number sets both axes, and neither it nor the array form is touched by the resolution
// scale.
std::optional<Point> LayoutProperty::toScale() const {
  if (value_.is_number()) {
    const float factor = numberValue(value_);
    return Point{factor, factor};
  }
  if (!value_.is_object()) return numberPair("expects a number, [sx, sy] or {\"x\", \"y\"}");
  auto x = numberAt(value_, "x"), y = numberAt(value_, "y");
  if (!x || !y) {
    reportError("expects numbers \"x\" and \"y\"");
    return std::nullopt;
  }
  auto resolution = value_.find("resolution");
  // Only the JSON value true switches scaling on; 1 or "true" leaves the factors as written.
  const bool scaled = resolution != value_.end() && *resolution == true;
  return Point{*x, *y} * (scaled ? reader_.getResolutionScale() : 1.0f);
}

std::optional<Color3B> LayoutProperty::toColor3B() const {
  if (!isNumberArray(value_, 3)) {
    reportError("expects [r, g, b]");
    return std::nullopt;
  }
  return Color3B{clampChannel(value_[0]), clampChannel(value_[1]), clampChannel(value_[2])};
}

std::optional<Color4B> LayoutProperty::toColor4B() const {
  if (!isNumberArray(value_, 4)) {
    reportError("expects [r, g, b, a]");
    return std::nullopt;
  }
  return Color4B{clampChannel(value_[0]), clampChannel(value_[1]), clampChannel(value_[2]), clampChannel(value_[3])};
}

std::optional<LayoutFrameName> LayoutProperty::toFrameName() const {
  // Tells a key left out, which gives an empty string, from one of the wrong type, which gives
  // nothing. So {"frame": "a.png"} has an empty sheet, while a sheet of 5 is an error.
  auto text = [this](const char* key) -> std::optional<std::string> {
    auto it = value_.find(key);
    if (it == value_.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  if (value_.is_object()) {
    auto sheet = text("sheet"), frame = text("frame");
    if (sheet && frame) return LayoutFrameName{*sheet, *frame};
  }
  reportError("expects {\"sheet\": \"...\", \"frame\": \"...\"}");
  return std::nullopt;
}

}  // namespace eng

namespace eng {

namespace {

struct NamedFactor {
  const char* name;
  BlendFactor factor;
};

// Names are matched exactly, including upper and lower case.
constexpr NamedFactor kFactors[] = {
    {"zero", BlendFactor::Zero},
    {"one", BlendFactor::One},
    {"srcColor", BlendFactor::SrcColor},
    {"oneMinusSrcColor", BlendFactor::OneMinusSrcColor},
    {"srcAlpha", BlendFactor::SrcAlpha},
    {"oneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
    {"dstColor", BlendFactor::DstColor},
    {"oneMinusDstColor", BlendFactor::OneMinusDstColor},
    {"dstAlpha", BlendFactor::DstAlpha},
    {"oneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
};

// A missing key, a value that is not a string and an unknown name all give nothing, so toBlendFunc
// has one failure to report.
std::optional<BlendFactor> factorAt(const nlohmann::ordered_json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  for (const NamedFactor& entry : kFactors)
    if (*it == entry.name) return entry.factor;
  return std::nullopt;
}

std::optional<BlendFunc> presetBlendFunc(const std::string& name) {
  if (name == "normal") return BlendFunc::normal();
  if (name == "additive") return BlendFunc::additive();
  if (name == "opaque") return BlendFunc::opaque();
  if (name == "multiply") return BlendFunc::multiply();
  return std::nullopt;
}

}  // namespace

// The result has three cases: nothing after an error, a null frame when the document asks for
// none, and otherwise the frame itself. Callers must test the optional and the pointer separately.
std::optional<RefPtr<SpriteFrame>> LayoutProperty::toSpriteFrame() const {
  auto name = toFrameName();
  if (!name) return std::nullopt;
  // Checked before any loading, so an empty frame name gives none even when a sheet is named.
  if (name->frame.empty()) return RefPtr<SpriteFrame>();
  const std::string& root = reader_.getResourceRootPath();
  if (name->sheet.empty()) {
    Texture2D* texture = TextureCache::getInstance().addImage(root + name->frame);
    if (!texture) {
      reportError("names the missing image '" + name->frame + "'");
      return std::nullopt;
    }
    // The rectangle starts at the origin and spans the texture's content size, so the frame shows
    // the whole image.
    return RefPtr<SpriteFrame>(SpriteFrame::create(texture, Rect{Point{}, texture->getContentSize()}));
  }
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  // The sheet has to be added first, because the lookup below goes by frame name alone.
  cache.addSpriteFramesWithFile(root + name->sheet);
  SpriteFrame* frame = cache.spriteFrameByName(name->frame);
  if (!frame) {
    reportError("names frame '" + name->frame + "', which sheet '" + name->sheet + "' does not have");
    return std::nullopt;
  }
  return RefPtr<SpriteFrame>(frame);
}

std::optional<BlendFunc> LayoutProperty::toBlendFunc() const {
  // An unknown preset name is not an object either, so it falls through to the error at the end.
  if (value_.is_string())
    if (auto preset = presetBlendFunc(value_.get<std::string>())) return preset;
  if (value_.is_object()) {
    auto src = factorAt(value_, "src"), dst = factorAt(value_, "dst");
    // Both factors must be valid; there is no default for one left out.
    if (src && dst) return BlendFunc{*src, *dst};
  }
  reportError("expects \"normal\", \"additive\", \"opaque\", \"multiply\" or {\"src\", \"dst\"} factor names");
  return std::nullopt;
}

std::optional<TextAlignment> LayoutProperty::toTextAlignment() const {
  // The JSON value is compared directly, so one that is not a string matches none of the names and
  // reaches the error without a type check.
  if (value_ == "left") return TextAlignment::Left;
  if (value_ == "center") return TextAlignment::Center;
  if (value_ == "right") return TextAlignment::Right;
  reportError("expects \"left\", \"center\" or \"right\"");
  return std::nullopt;
}

}  // namespace eng
