#pragma once

#include <memory>
#include <string>

#include "app/desktop/FrontEnd.h"
#include "engine/core/Geometry.h"
#include "engine/render/OffscreenTarget.h"

namespace kovo {

// Headless with drawing: fixed 1/60 s steps as fast as the CPU allows, each
// frame drawn into an image in memory; the last one is saved when the run ends.
class OffscreenFrontEnd final : public FrontEnd {
public:
  // Null (logged) when the image cannot be made.
  static std::unique_ptr<OffscreenFrontEnd> create(eng::Size size, std::string screenshotPath);
  ~OffscreenFrontEnd() override;

  float beginFrame() override;
  void endFrame() override { target_->present(); }
  bool shouldQuit() const override { return false; }
  bool finish() override { return target_->saveScreenshot(screenshotPath_); }

private:
  OffscreenFrontEnd(std::unique_ptr<eng::OffscreenTarget> target, std::string screenshotPath);

  std::unique_ptr<eng::OffscreenTarget> target_;
  std::string screenshotPath_;
};

}  // namespace kovo
