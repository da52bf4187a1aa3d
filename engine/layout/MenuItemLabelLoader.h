#pragma once

#include "engine/layout/MenuItemLoader.h"

namespace eng {

// "MenuItemLabel": a button showing a bitmap-font label made from its
// "fontFile" (required) and "string"; adds "disabledColor".
class MenuItemLabelLoader : public MenuItemLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
