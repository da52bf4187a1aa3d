/*
 * Holds an image as an RGBA32 surface in memory and makes a renderer's copy of it on demand. Both
 * factories build a surface, hand its ownership to the texture and return the texture
 * autoreleased, so a caller that keeps it must retain it. Uploading and releasing are paired
 * through deviceOwner_, which names the renderer whose copy is held and is null when there is
 * none.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Takes over the surface passed in: it comes back unchanged if already RGBA32, otherwise it is
// freed, even when the conversion fails and null is returned. The caller must use only the result.
SDL_Surface* toRgba(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    KOVO_LOG("Texture2D: cannot read image '%s': %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* surface = toRgba(loaded);
  if (!surface) {
    KOVO_LOG("Texture2D: cannot convert image '%s': %s", path.c_str(), SDL_GetError());
    return nullptr;
  }
  auto* texture = new Texture2D(surface, path);
  texture->autorelease();
  return texture;
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    KOVO_LOG("Texture2D: cannot make a %dx%d image: %s", width, height, SDL_GetError());
    return nullptr;
  }
  // Copied row by row because the surface may pad its rows: pitch can exceed width * 4, while the
  // source rows are packed tightly.
  for (int row = 0; row < height; ++row)
    SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch, rgba + row * width * 4, width * 4);
  auto* texture = new Texture2D(surface, "");
  texture->autorelease();
  return texture;
}

Texture2D::Texture2D(SDL_Surface* surface, std::string path) : surface_(surface), path_(std::move(path)) {}

Texture2D::~Texture2D() {
  // Goes first so that the renderer stops tracking this object before its memory is gone.
  releaseDeviceTexture();
  SDL_FreeSurface(surface_);
}

int Texture2D::getPixelsWide() const { return surface_->w; }
int Texture2D::getPixelsHigh() const { return surface_->h; }
Size Texture2D::getContentSize() const { return {float(surface_->w), float(surface_->h)}; }

void Texture2D::setAliased(bool aliased) {
  aliased_ = aliased;
  // The mirrored copy is a texture of its own with its own filtering, so a change has to be passed
  // on to it.
  if (transposed_) transposed_->setAliased(aliased);
  if (deviceTexture_)
    SDL_SetTextureScaleMode(deviceTexture_, aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

Texture2D* Texture2D::transposed() {
  if (transposed_) return transposed_.get();
  // Width and height swap: a 3x2 image becomes 2x3, and the pixel at x=2, y=0 lands at x=0, y=2.
  SDL_Surface* flipped = SDL_CreateRGBSurfaceWithFormat(0, surface_->h, surface_->w, 32, SDL_PIXELFORMAT_RGBA32);
  if (!flipped) return nullptr;
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x)
      reinterpret_cast<Uint32*>(static_cast<uint8_t*>(flipped->pixels) + x * flipped->pitch)[y] = row[x];
  }
  transposed_ = RefPtr<Texture2D>::adopt(new Texture2D(flipped, path_));
  transposed_->aliased_ = aliased_;
  return transposed_.get();
}

SDL_Texture* Texture2D::deviceTextureFor(Renderer& renderer) {
  if (deviceOwner_ == &renderer) return deviceTexture_;
  // Only one renderer's copy is held at a time, so the previous owner's goes before a new one is
  // made.
  releaseDeviceTexture();
  if (uploadFailed_) return nullptr;
  deviceTexture_ = SDL_CreateTextureFromSurface(renderer.getSDLRenderer(), surface_);
  if (!deviceTexture_) {
    KOVO_LOG("Texture2D: cannot upload '%s': %s", path_.c_str(), SDL_GetError());
    uploadFailed_ = true;  // said once; the texture is not drawn
    return nullptr;
  }
  SDL_SetTextureScaleMode(deviceTexture_, aliased_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  deviceOwner_ = &renderer;
  // Lets the renderer find this texture again and release the copy before it goes away.
  renderer.trackTexture(this);
  return deviceTexture_;
}

void Texture2D::releaseDeviceTexture() {
  if (!deviceOwner_) return;
  deviceOwner_->forgetTexture(this);
  SDL_DestroyTexture(deviceTexture_);
  deviceTexture_ = nullptr;
  deviceOwner_ = nullptr;
}

}  // namespace eng
