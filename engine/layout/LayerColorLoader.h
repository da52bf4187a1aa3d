#pragma once

#include "engine/layout/LayerLoader.h"

namespace eng {

// "LayerColor": a layer filled with its "color" at its "opacity"; it starts
// white and opaque, window-sized unless "contentSize" says otherwise.
class LayerColorLoader : public LayerLoader {
public:
  Node* createNode(LayoutReader& reader) override;
};

}  // namespace eng
