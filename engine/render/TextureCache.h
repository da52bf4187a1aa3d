#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Every image the game has loaded, read once and shared, keyed by full path.
// Main thread only.
class TextureCache {
public:
  static TextureCache& getInstance();

  // The texture of the asset `name` (resolved through FileUtils; a full path
  // works too), loading it on first use. Null, with a log line naming the
  // file, when it is missing or unreadable.
  Texture2D* addImage(const std::string& name);
  // Null when `name` has not been loaded.
  Texture2D* textureForKey(const std::string& name) const;

  void removeTexture(Texture2D* texture);
  // Drops the textures nobody else holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t count() const { return textures_.size(); }

private:
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
