#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class LayoutProperty;
class Node;

// The node properties a timeline can animate.
enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Color, Visible, DisplayFrame };

// A keyframe or base value: float (rotation, opacity), Point (position,
// scale), Color3B, bool (visibility) or a sprite's frame (may be none).
using TimelineValue = std::variant<float, Point, Color3B, bool, RefPtr<SpriteFrame>>;

namespace animated_property {

// "position", "scale", "rotation", "opacity", "color", "visible", "displayFrame".
std::optional<AnimatedProperty> fromName(std::string_view name);
const char* name(AnimatedProperty property);
// Visibility and frames jump from keyframe to keyframe.
bool isDiscrete(AnimatedProperty property);

// A keyframe value as the document writes it; nothing (logged) when malformed.
std::optional<TimelineValue> parse(AnimatedProperty property, const LayoutProperty& value);
// The node's current value; the shown frame of a sprite, none for other nodes.
TimelineValue read(const Node& node, AnimatedProperty property);
void apply(Node& node, AnimatedProperty property, const TimelineValue& value);
// from + (to - from) * fraction for continuous values; `from` for the others.
TimelineValue interpolate(const TimelineValue& from, const TimelineValue& to, float fraction);

}  // namespace animated_property

}  // namespace eng
