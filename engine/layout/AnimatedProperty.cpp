/*
 * Carries animated values between a document's JSON, the TimelineValue variant and a node. The
 * property decides which alternative of the variant is used: parse and read both produce it, and
 * apply expects it back. Interpolation looks only at the alternatives the two values hold, so a
 * parsed keyframe and a value read from the node can be blended as long as both sides agree on the
 * type.
 */
#include "engine/layout/AnimatedProperty.h"

#include <cmath>

#include "engine/layout/LayoutProperty.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace eng::animated_property {

namespace {

struct NamedProperty {
  std::string_view name;
  AnimatedProperty property;
};

constexpr NamedProperty kNames[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"opacity", AnimatedProperty::Opacity},
    {"color", AnimatedProperty::Color},       {"visible", AnimatedProperty::Visible},
    {"displayFrame", AnimatedProperty::DisplayFrame},
};

// Clamping comes before the cast because converting an out-of-range float to uint8_t is undefined.
// So -3 gives 0, 300 gives 255, and 127.5 rounds to 128.
uint8_t toChannel(float value) {
  return static_cast<uint8_t>(value <= 0 ? 0 : value >= 255 ? 255 : std::lround(value));
}

// The fraction is not limited here: from 0 to 10 at 1.5 gives 15.
float lerp(float from, float to, float fraction) { return from + (to - from) * fraction; }

}  // namespace

std::optional<AnimatedProperty> fromName(std::string_view propertyName) {
  for (const NamedProperty& entry : kNames)
    if (entry.name == propertyName) return entry.property;
  return std::nullopt;
}

// The returned pointer works as a C string because the names in kNames are whole literals, which
// end in a null character. A string_view cut from a longer text would not.
const char* name(AnimatedProperty property) {
  for (const NamedProperty& entry : kNames)
    if (entry.property == property) return entry.name.data();
  return "";
}

// These two properties hold the bool and frame alternatives, which interpolate leaves unblended. A
// new property has to be classed the same way in both places.
bool isDiscrete(AnimatedProperty property) {
  return property == AnimatedProperty::Visible || property == AnimatedProperty::DisplayFrame;
}

namespace {

// T has to be one of the variant's own types so that the right alternative is picked. An empty
// optional means the value was malformed, while a null frame inside a filled optional is a valid
// keyframe.
template <typename T>
std::optional<TimelineValue> widen(std::optional<T> value) {
  if (!value) return std::nullopt;
  return TimelineValue{*value};
}

}  // namespace

std::optional<TimelineValue> parse(AnimatedProperty property, const LayoutProperty& value) {
  switch (property) {
    case AnimatedProperty::Position:
      return widen(value.toPosition());
    case AnimatedProperty::Scale:
      return widen(value.toScale());
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Opacity:
      return widen(value.toFloat());
    case AnimatedProperty::Color:
      return widen(value.toColor3B());
    case AnimatedProperty::Visible:
      return widen(value.toBool());
    case AnimatedProperty::DisplayFrame:
      return widen(value.toSpriteFrame());
  }
  return std::nullopt;
}

TimelineValue read(const Node& node, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
      return node.getPosition();
    case AnimatedProperty::Scale:
      return Point{node.getScaleX(), node.getScaleY()};
    case AnimatedProperty::Rotation:
      return node.getRotation();
    case AnimatedProperty::Opacity:
      // Held as a float like a parsed opacity; with another alternative, interpolate would see
      // different types and not blend.
      return static_cast<float>(node.getOpacity());
    case AnimatedProperty::Color:
      return node.getColor();
    case AnimatedProperty::Visible:
      return node.isVisible();
    case AnimatedProperty::DisplayFrame:
      if (auto* sprite = dynamic_cast<const Sprite*>(&node)) return RefPtr<SpriteFrame>(sprite->displayFrame());
      return RefPtr<SpriteFrame>();
  }
  // Reached only when the property is none of the enumerators.
  return false;
}

// std::get_if yields null when the value holds another alternative, so a mismatched value leaves
// the node unchanged.
void apply(Node& node, AnimatedProperty property, const TimelineValue& value) {
  switch (property) {
    case AnimatedProperty::Position:
      if (auto* point = std::get_if<Point>(&value)) node.setPosition(*point);
      break;
    case AnimatedProperty::Scale:
      if (auto* scale = std::get_if<Point>(&value)) node.setScale(scale->x, scale->y);
      break;
    case AnimatedProperty::Rotation:
      if (auto* degrees = std::get_if<float>(&value)) node.setRotation(*degrees);
      break;
    case AnimatedProperty::Opacity:
      if (auto* opacity = std::get_if<float>(&value)) node.setOpacity(toChannel(*opacity));
      break;
    case AnimatedProperty::Color:
      if (auto* color = std::get_if<Color3B>(&value)) node.setColor(*color);
      break;
    case AnimatedProperty::Visible:
      if (auto* visible = std::get_if<bool>(&value)) node.setVisible(*visible);
      break;
    case AnimatedProperty::DisplayFrame: {
      auto* frame = std::get_if<RefPtr<SpriteFrame>>(&value);
      auto* sprite = dynamic_cast<Sprite*>(&node);
      // A null frame is skipped, so the sprite keeps the frame it is showing.
      if (frame && *frame && sprite) sprite->setDisplayFrame(*frame);
      break;
    }
  }
}

TimelineValue interpolate(const TimelineValue& from, const TimelineValue& to, float fraction) {
  // Past this check both sides hold the same alternative, so the std::get calls below cannot
  // throw.
  if (from.index() != to.index()) return from;
  if (auto* a = std::get_if<float>(&from)) return lerp(*a, std::get<float>(to), fraction);
  if (auto* a = std::get_if<Point>(&from)) {
    const Point& b = std::get<Point>(to);
    return Point{lerp(a->x, b.x, fraction), lerp(a->y, b.y, fraction)};
  }
  if (auto* a = std::get_if<Color3B>(&from)) {
    const Color3B& b = std::get<Color3B>(to);
    // Channels are blended as floats and rounded once at the end: from 0 to 255 at 0.5 is 127.5,
    // stored as 128.
    return Color3B{toChannel(lerp(a->r, b.r, fraction)), toChannel(lerp(a->g, b.g, fraction)),
                   toChannel(lerp(a->b, b.b, fraction))};
  }
  return from;
}

}  // namespace eng::animated_property
