#pragma once

#include "engine/layout/LayerLoader.h"

namespace eng {

// "Menu": a layer of menu items (its children), touch enabled.
class MenuLoader : public LayerLoader {
public:
  Node* createNode(LayoutReader& reader) override;
};

}  // namespace eng
