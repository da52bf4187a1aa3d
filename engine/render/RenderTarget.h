#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace eng {

// Somewhere frames are drawn: a window or an offscreen image.
class RenderTarget {
public:
  virtual ~RenderTarget() = default;

  virtual Renderer* getRenderer() = 0;
  // Shows the finished frame (a no-op offscreen).
  virtual void present() = 0;
  // Writes the finished frame as a PNG; call after drawing and before
  // present(). False (with a log line naming the path) on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;
};

}  // namespace eng
