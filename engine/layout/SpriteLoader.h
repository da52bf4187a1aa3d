#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "Sprite": adds "displayFrame" (frame name), "flipX", "flipY" (bool) and
// "blendFunc".
class SpriteLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
