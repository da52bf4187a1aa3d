#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "Layer": adds "touchEnabled" (bool).
class LayerLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
