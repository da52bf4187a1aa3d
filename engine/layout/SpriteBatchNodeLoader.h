#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "SpriteBatchNode": adds "texture" (image file) and "blendFunc".
class SpriteBatchNodeLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
