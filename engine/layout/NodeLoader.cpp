#include "engine/layout/NodeLoader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/scene/Node.h"

namespace eng {

Node* NodeLoader::createNode(LayoutReader&) { return Node::create(); }

bool NodeLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader&) {
  const std::string_view name = property.getName();
  if (name == "position") {
    if (auto position = property.toPosition()) node->setPosition(*position);
  } else if (name == "anchorPoint") {
    if (auto anchor = property.toPoint()) node->setAnchorPoint(*anchor);
  } else if (name == "contentSize") {
    if (auto size = property.toSize()) node->setContentSize(*size);
  } else if (name == "scale") {
    if (auto scale = property.toScale()) node->setScale(scale->x, scale->y);
  } else if (name == "rotation") {
    if (auto degrees = property.toFloat()) node->setRotation(*degrees);
  } else if (name == "visible") {
    if (auto visible = property.toBool()) node->setVisible(*visible);
  } else if (name == "opacity") {
    if (auto opacity = property.toFloat())
      node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(*opacity, 0.0f, 255.0f))));
  } else if (name == "color") {
    if (auto color = property.toColor3B()) node->setColor(*color);
  } else if (name == "zOrder") {
    if (auto zOrder = property.toInt()) node->setZOrder(*zOrder);
  } else if (name == "ignoreAnchorPointForPosition") {
    if (auto ignore = property.toBool()) node->setIgnoreAnchorPointForPosition(*ignore);
  } else {
    return false;
  }
  return true;
}

}  // namespace eng
