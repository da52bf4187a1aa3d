/*
 * Builds nine-slice sprites from layout data. createNode needs the sprite frame up front and gives
 * no node without it; applyProperty then adjusts the finished sprite and leaves names it does not
 * know to NodeLoader.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include <string_view>

#include "engine/effects/Scale9Sprite.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"

namespace eng {

Node* Scale9SpriteLoader::createNode(LayoutReader& reader) {
  auto frameProperty = reader.getCreationProperty("spriteFrame");
  auto frame = frameProperty ? frameProperty->toSpriteFrame() : std::nullopt;
  // Two checks are needed: the optional is empty when there is no usable property, and the frame
  // inside it can itself be null.
  if (!frame || !*frame) {
    reader.reportError("a Scale9Sprite needs a \"spriteFrame\"");
    return nullptr;
  }
  return Scale9Sprite::createWithSpriteFrame(*frame);
}

bool Scale9SpriteLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* slices = dynamic_cast<Scale9Sprite*>(node);
  const std::string_view name = property.getName();
  // A node of another class still gets the common properties.
  if (!slices) return NodeLoader::applyProperty(node, property, reader);
  if (name == "spriteFrame") {
    // Used to make the sprite.
  } else if (name == "capInsets") {
    if (auto insets = property.toRect()) slices->setCapInsets(*insets);
  } else if (name == "preferredSize") {
    if (auto size = property.toSize()) slices->setPreferredSize(*size);
  } else if (name == "blendFunc") {
    if (auto blend = property.toBlendFunc()) slices->setBlendFunc(*blend);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
