#include "engine/render/RenderTarget.h"

#include <SDL_render.h>

namespace eng {

RenderTarget::RenderTarget(SDL_Renderer* sdlRenderer, Size size)
    : sdlRenderer_(sdlRenderer), renderer_(std::make_unique<Renderer>(sdlRenderer, size)) {}

RenderTarget::~RenderTarget() { releaseRenderer(); }

void RenderTarget::releaseRenderer() {
  if (!sdlRenderer_) return;
  renderer_.reset();  // gives back its textures before the SDL renderer goes
  SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
}

}  // namespace eng
