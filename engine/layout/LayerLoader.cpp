/*
 * Creates plain layers and handles the one property they add, passing the rest to NodeLoader.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/layout/LayoutProperty.h"
#include "engine/scene/Layer.h"

namespace eng {

Node* LayerLoader::createNode(LayoutReader&) { return Layer::create(); }

bool LayerLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* layer = dynamic_cast<Layer*>(node);
  if (layer && property.getName() == "touchEnabled") {
    // A malformed value changes nothing but still counts as handled.
    if (auto enabled = property.toBool()) layer->setTouchEnabled(*enabled);
    return true;
  }
  return NodeLoader::applyProperty(node, property, reader);
}

}  // namespace eng
