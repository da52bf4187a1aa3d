#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/FrontEnd.h"
#include "engine/core/Geometry.h"
#include "engine/input/SdlInputTranslator.h"

namespace eng {
class Window;
}

namespace kovo {

// A window: frames are drawn into it and paced to the frame driver's
// interval, its mouse, touch, keyboard and controller events become the
// engine's input, and sound plays through the audio device when there is one.
class WindowFrontEnd final : public FrontEnd {
public:
  static constexpr const char* kTitle = "Kovo";

  // Null (after logging why) when no window can be opened, or when SDL finds
  // no display and falls back to its offscreen driver. With a screenshot
  // path the last frame is saved there by finish().
  static std::unique_ptr<WindowFrontEnd> open(const eng::Size& size, const std::string& screenshotPath = "");
  ~WindowFrontEnd() override;

  // The real time since the previous frame (one interval for the first).
  float beginFrame() override;
  void endFrame() override;
  bool shouldQuit() const override;
  bool finish() override;

private:
  WindowFrontEnd(std::unique_ptr<eng::Window> window, std::string screenshotPath);
  double secondsSince(uint64_t counter) const;

  std::unique_ptr<eng::Window> window_;
  std::string screenshotPath_;
  eng::SdlInputTranslator input_;
  uint64_t frameStart_ = 0;
};

}  // namespace kovo
