#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace eng {

// Somewhere frames are drawn: a window or an offscreen image. It owns its SDL
// renderer and the Renderer drawing through it.
class RenderTarget {
public:
  virtual ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  Renderer* getRenderer() { return renderer_.get(); }
  // Shows the finished frame (offscreen: completes it in memory).
  virtual void present() = 0;
  // Writes the finished frame as a PNG; call after drawing and before
  // present(). False (with a log line naming the path) on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;

protected:
  // Takes over `sdlRenderer`; the game sees a target of `size` points.
  RenderTarget(SDL_Renderer* sdlRenderer, Size size);
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
  // Drops the Renderer, then the SDL renderer; a subclass calls it before
  // freeing what the SDL renderer draws into.
  void releaseRenderer();

private:
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
