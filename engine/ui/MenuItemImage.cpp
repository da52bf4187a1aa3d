/*
 * Builds a sprite button from image files: each name becomes a sprite or null, and the inherited
 * initWithImages takes over from there. All files are loaded before that call, so a failed one
 * leaves the item without children.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

// An empty name is no image; a name that cannot be read fails the item.
bool loadImage(const std::string& file, Sprite*& image) {
  // Cleared first so that an empty name hands back null, which stands for an absent image.
  image = nullptr;
  if (file.empty()) return true;
  image = Sprite::create(file);
  if (!image) KOVO_LOG("MenuItemImage: image \"%s\" cannot be read", file.c_str());
  return image != nullptr;
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, MenuHandler handler) {
  auto* item = new MenuItemImage();
  if (!item->initWithFiles(normalFile, selectedFile, disabledFile, target, handler)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Ref* target, MenuHandler handler) {
  // loadImage accepts an empty name, so the required image is checked here, with its own log line.
  if (normalFile.empty()) {
    KOVO_LOG("MenuItemImage: no normal image");
    return false;
  }
  Sprite *normal, *selected, *disabled;
  // Loading stops at the first failure, and the remaining pointers are then not read.
  if (!loadImage(normalFile, normal) || !loadImage(selectedFile, selected) || !loadImage(disabledFile, disabled))
    return false;
  return initWithImages(normal, selected, disabled, target, handler);
}

}  // namespace eng
