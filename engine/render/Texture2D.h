#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Renderer;

// An image in memory (straight-alpha RGBA pixels) with its filtering. The
// renderer uploads it on first use; the pixels stay here, so a texture can
// outlive a renderer and be drawn by the next one.
class Texture2D : public Ref {
public:
  // Null (with a log line naming the file) when the image cannot be read.
  static Texture2D* createWithFile(const std::string& path);
  // Copies `width` x `height` RGBA pixels, rows top to bottom.
  static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
  ~Texture2D() override;

  int getPixelsWide() const;
  int getPixelsHigh() const;
  Size getContentSize() const;
  // The file it was read from; empty for textures made from pixels.
  const std::string& getPath() const { return path_; }
  // The RGBA32 pixels, rows top to bottom.
  SDL_Surface* getSurface() const { return surface_; }

  // Nearest-neighbour sampling (crisp pixel art) or bilinear (the default).
  void setAliasTexParameters() { setAliased(true); }
  void setAntiAliasTexParameters() { setAliased(false); }
  bool isAliased() const { return aliased_; }

private:
  friend class Renderer;
  explicit Texture2D(SDL_Surface* surface, std::string path);
  void setAliased(bool aliased);
  // The renderer's copy, made on first use by that renderer.
  SDL_Texture* deviceTextureFor(Renderer& renderer);
  // Called by the renderer before it goes away.
  void releaseDeviceTexture();
  // The same pixels mirrored along the diagonal, made on first use; null
  // when there is no memory for them.
  Texture2D* transposed();

  SDL_Surface* surface_;
  std::string path_;
  bool aliased_ = false;
  SDL_Texture* deviceTexture_ = nullptr;
  bool uploadFailed_ = false;
  RefPtr<Texture2D> transposed_;
  Renderer* deviceOwner_ = nullptr;
};

}  // namespace eng
