/*
 * Supplies only the creation step; property handling is inherited from LayerLoader.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/scene/LayerColor.h"

namespace eng {

Node* LayerColorLoader::createNode(LayoutReader&) { return LayerColor::create(Color4B{255, 255, 255, 255}); }

}  // namespace eng
