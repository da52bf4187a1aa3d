/*
 * Maps resolved full paths to shared textures, so different names for one file yield the same
 * object. The cache holds a reference to each entry, which keeps a texture loaded until it is
 * removed here.
 */
#include "engine/render/TextureCache.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
  static TextureCache cache;
  return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) {
    KOVO_LOG("TextureCache: image '%s' not found", name.c_str());
    return nullptr;
  }
  if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
  Texture2D* texture = Texture2D::createWithFile(path);
  // A failed load is not stored, so the next request tries the file again.
  if (texture) textures_.emplace(path, texture);
  return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  auto found = textures_.find(path);
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the cache's own reference. A texture still waiting in the autorelease pool
  // counts higher and stays.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
