/*
 * Runs the program's frames in an SDL window. open() starts SDL's video subsystem, creates the
 * window and passes it to the constructor, which gives its renderer to the Director and sends its
 * events to input_. Each frame is then a beginFrame() and an endFrame() with the drawing between
 * them; they share frameStart_, set by the first and read by the second to work out how long to
 * wait. The destructor takes things down in the opposite order.
 */
#include "app/desktop/WindowFrontEnd.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"

namespace kovo {

namespace {

// Without a display SDL quietly picks its offscreen driver, which shows
// nothing; only asked for by name (SDL_VIDEODRIVER) does it count.
bool onADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "offscreen") != 0 || (asked && std::strcmp(asked, driver) == 0));
}

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const eng::Size& size, const std::string& screenshotPath) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    KOVO_LOG("No display (%s)", SDL_GetError());
    return nullptr;
  }
  if (!onADisplay()) {
    // SDL counts the starts of a subsystem, so each failure from here on gives back the one made
    // above; after success the destructor does it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<eng::Window> window =
      eng::Window::create(kTitle, static_cast<int>(size.width), static_cast<int>(size.height));
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(window), screenshotPath));
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<eng::Window> window, std::string screenshotPath)
    : window_(std::move(window)), screenshotPath_(std::move(screenshotPath)) {
  eng::Director::getInstance()->setRenderer(window_->getRenderer());
  window_->setEventHook([this](const SDL_Event& event) { input_.handleEvent(event); });
  input_.startControllers();
  eng::AudioEngine::getInstance()->openDevice();  // logs and stays silent without a device
}

WindowFrontEnd::~WindowFrontEnd() {
  eng::Director::getInstance()->setRenderer(nullptr);
  // Reset by hand because members are destroyed only after this body, and the window has to be
  // gone before its video subsystem is shut down.
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float WindowFrontEnd::beginFrame() {
  window_->pumpEvents();
  const double interval = eng::Director::getInstance()->getAnimationInterval();
  const uint64_t now = SDL_GetPerformanceCounter();
  // A frameStart_ of 0 means that no frame has begun yet.
  const double dt = frameStart_ ? secondsSince(frameStart_) : interval;
  frameStart_ = now;
  window_->getRenderer()->beginFrame();
  return static_cast<float>(dt);
}

void WindowFrontEnd::endFrame() {
  window_->getRenderer()->endFrame();
  if (!screenshotPath_.empty()) window_->captureFrame();  // the window may close after any frame
  window_->present();
  const double left = eng::Director::getInstance()->getAnimationInterval() - secondsSince(frameStart_);
  // The cast drops the fraction of a millisecond: at an interval of 1/60 s with 10 ms used, 6.67
  // ms are left and 6 are waited. A zero or negative rest means the frame ran late, and nothing is
  // waited.
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}

bool WindowFrontEnd::shouldQuit() const { return window_->isQuitRequested(); }

bool WindowFrontEnd::finish() { return screenshotPath_.empty() || window_->saveCapturedFrame(screenshotPath_); }

double WindowFrontEnd::secondsSince(uint64_t counter) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace kovo
