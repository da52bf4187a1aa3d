#pragma once

#include "engine/layout/MenuItemLoader.h"

namespace eng {

// "MenuItemImage": a button made from its "normalFrame" (frame name,
// required); adds "selectedFrame" and "disabledFrame".
class MenuItemImageLoader : public MenuItemLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
