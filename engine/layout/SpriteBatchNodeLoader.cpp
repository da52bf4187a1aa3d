/*
 * Builds sprite batch nodes from layout data. The node is created without a texture, and
 * applyProperty supplies it later through the texture cache; names it does not know go to
 * NodeLoader.
 */
#include "engine/layout/SpriteBatchNodeLoader.h"

#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"

namespace eng {

Node* SpriteBatchNodeLoader::createNode(LayoutReader&) { return SpriteBatchNode::create(); }

bool SpriteBatchNodeLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* batch = dynamic_cast<SpriteBatchNode*>(node);
  const std::string_view name = property.getName();
  if (!batch) return NodeLoader::applyProperty(node, property, reader);
  if (name == "texture") {
    auto file = property.toString();
    // The property is ours even when its value is unusable, so it is not offered to the base
    // loader.
    if (!file) return true;
    // A missing image is reported and the batch keeps the texture it had.
    if (Texture2D* texture = TextureCache::getInstance().addImage(reader.getResourceRootPath() + *file))
      batch->setTexture(texture);
    else
      property.reportError("names the missing image '" + *file + "'");
  } else if (name == "blendFunc") {
    if (auto blend = property.toBlendFunc()) batch->setBlendFunc(*blend);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
