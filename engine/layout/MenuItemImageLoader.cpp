#include "engine/layout/MenuItemImageLoader.h"

#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemImage.h"

namespace eng {

namespace {

// The sprite showing the property's frame, or null when it names none.
Sprite* imageOf(const LayoutProperty& property) {
  auto frame = property.toSpriteFrame();
  return frame && *frame ? Sprite::createWithSpriteFrame(*frame) : nullptr;
}

}  // namespace

Node* MenuItemImageLoader::createNode(LayoutReader& reader) {
  auto normalFrame = reader.getCreationProperty("normalFrame");
  Sprite* normal = normalFrame ? imageOf(*normalFrame) : nullptr;
  if (!normal) {
    reader.reportError("a MenuItemImage needs a \"normalFrame\"");
    return nullptr;
  }
  auto* item = new MenuItemImage();
  item->autorelease();
  return item->initWithImages(normal, nullptr, nullptr, nullptr, nullptr) ? item : nullptr;
}

bool MenuItemImageLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* item = dynamic_cast<MenuItemImage*>(node);
  const std::string_view name = property.getName();
  if (!item) return MenuItemLoader::applyProperty(node, property, reader);
  if (name == "normalFrame") {
    // Used to make the item.
  } else if (name == "selectedFrame") {
    item->setSelectedImage(imageOf(property));
  } else if (name == "disabledFrame") {
    item->setDisabledImage(imageOf(property));
  } else {
    return MenuItemLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
