#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// The properties every menu item kind shares: "callback" (a callback name
// the owner's selector resolver turns into the item's handler, with the
// owner as target) and "isEnabled" (bool). Not a kind of its own.
class MenuItemLoader : public NodeLoader {
public:
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
