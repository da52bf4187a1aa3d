#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace eng {

// A software renderer drawing into an image in memory: needs no display and
// no video driver, so headless runs and tests can draw and take screenshots.
class OffscreenTarget final : public RenderTarget {
public:
  // Null (with a log line) when the image or the renderer cannot be made.
  static std::unique_ptr<OffscreenTarget> create(int width, int height);
  ~OffscreenTarget() override;

  void present() override;
  bool saveScreenshot(const std::string& path) override;

  // The drawn pixels (ARGB8888), valid after the renderer's endFrame().
  SDL_Surface* getSurface() const { return surface_; }
  Color4B pixelAt(int x, int y) const;

private:
  OffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdlRenderer);

  SDL_Surface* surface_;
};

}  // namespace eng
