#include "app/desktop/WindowFrontEnd.h"

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"

namespace kovo {

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const eng::Size& size) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    KOVO_LOG("No display (%s)", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<eng::Window> window =
      eng::Window::create(kTitle, static_cast<int>(size.width), static_cast<int>(size.height));
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(window)));
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<eng::Window> window) : window_(std::move(window)) {
  eng::Director::getInstance()->setRenderer(window_->getRenderer());
  window_->setEventHook([this](const SDL_Event& event) { input_.handleEvent(event); });
  input_.startControllers();
  eng::AudioEngine::getInstance()->openDevice();  // logs and stays silent without a device
}

WindowFrontEnd::~WindowFrontEnd() {
  eng::Director::getInstance()->setRenderer(nullptr);
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float WindowFrontEnd::beginFrame() {
  window_->pumpEvents();
  const double interval = eng::Director::getInstance()->getAnimationInterval();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt = frameStart_ ? secondsSince(frameStart_) : interval;
  frameStart_ = now;
  window_->getRenderer()->beginFrame();
  return static_cast<float>(dt);
}

void WindowFrontEnd::endFrame() {
  window_->getRenderer()->endFrame();
  window_->present();
  const double left = eng::Director::getInstance()->getAnimationInterval() - secondsSince(frameStart_);
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}

bool WindowFrontEnd::shouldQuit() const { return window_->isQuitRequested(); }

double WindowFrontEnd::secondsSince(uint64_t counter) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace kovo
