#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "Scale9Sprite": a nine-slice picture made from its "spriteFrame" (frame
// name, required); adds "capInsets" ([x, y, w, h] in picture pixels from the
// top-left), "preferredSize" (design points) and "blendFunc".
class Scale9SpriteLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
