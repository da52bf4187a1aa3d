/*
 * Pairs an SDL surface with a software renderer drawing into its memory; the base class owns the
 * renderer, this class the surface. Draws wait in two queues, the Renderer's batch and SDL's own.
 * present() drains both and saveScreenshot() calls it first, while pixelAt() reads the memory as
 * it stands.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    KOVO_LOG("OffscreenTarget: invalid size %dx%d", width, height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    KOVO_LOG("OffscreenTarget: cannot make a %dx%d image: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
  if (!sdlRenderer) {
    KOVO_LOG("OffscreenTarget: cannot make a software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, sdlRenderer));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdlRenderer)
    : RenderTarget(sdlRenderer, Size{float(surface->w), float(surface->h)}), surface_(surface) {}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes before the surface it draws into; the base destructor's repeat call then
  // finds null and returns.
  releaseRenderer();
  SDL_FreeSurface(surface_);
}

void OffscreenTarget::present() {
  // The batch must reach SDL's queue before that queue is run.
  getRenderer()->flush();
  SDL_RenderFlush(sdlRenderer());
}

bool OffscreenTarget::saveScreenshot(const std::string& path) {
  present();
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    KOVO_LOG("OffscreenTarget: cannot write screenshot '%s': %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

Color4B OffscreenTarget::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // The pitch counts bytes, padding included, so the row is found before casting to 32-bit pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Color4B color;
  SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

}  // namespace eng
