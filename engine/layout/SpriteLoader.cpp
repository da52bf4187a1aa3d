/*
 * Builds plain sprites from layout data: createNode makes an empty one, and applyProperty gives it
 * its picture, flips and blending, with names it does not know left to NodeLoader.
 */
#include "engine/layout/SpriteLoader.h"

#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/render/Sprite.h"

namespace eng {

Node* SpriteLoader::createNode(LayoutReader&) { return Sprite::create(); }

bool SpriteLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  const std::string_view name = property.getName();
  if (!sprite) return NodeLoader::applyProperty(node, property, reader);
  if (name == "displayFrame") {
    auto frame = property.toSpriteFrame();
    // The optional can hold a null frame, so both are tested; otherwise the sprite keeps its
    // current picture.
    if (frame && *frame) sprite->setDisplayFrame(*frame);
  } else if (name == "flipX") {
    if (auto flip = property.toBool()) sprite->setFlipX(*flip);
  } else if (name == "flipY") {
    if (auto flip = property.toBool()) sprite->setFlipY(*flip);
  } else if (name == "blendFunc") {
    if (auto blend = property.toBlendFunc()) sprite->setBlendFunc(*blend);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
