/*
 * Points the director at an in-memory target for as long as this front end lives, and steps time
 * by the headless loop's constant rather than a clock.
 */
#include "app/desktop/OffscreenFrontEnd.h"

#include "app/desktop/HeadlessFrontEnd.h"
#include "engine/scene/Director.h"

namespace kovo {

std::unique_ptr<OffscreenFrontEnd> OffscreenFrontEnd::create(eng::Size size, std::string screenshotPath) {
  std::unique_ptr<eng::OffscreenTarget> target = eng::OffscreenTarget::create(int(size.width), int(size.height));
  if (!target) return nullptr;
  return std::unique_ptr<OffscreenFrontEnd>(new OffscreenFrontEnd(std::move(target), std::move(screenshotPath)));
}

OffscreenFrontEnd::OffscreenFrontEnd(std::unique_ptr<eng::OffscreenTarget> target, std::string screenshotPath)
    : target_(std::move(target)), screenshotPath_(std::move(screenshotPath)) {
  eng::Director::getInstance()->setRenderer(target_->getRenderer());
}

// The body runs before target_ is destroyed, so the director lets go of the renderer while it
// still exists.
OffscreenFrontEnd::~OffscreenFrontEnd() { eng::Director::getInstance()->setRenderer(nullptr); }

float OffscreenFrontEnd::beginFrame() {
  target_->getRenderer()->beginFrame();
  return HeadlessFrontEnd::kStep;
}

}  // namespace kovo
