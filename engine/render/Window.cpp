/*
 * Opens an SDL window with its renderer, shows finished frames, copies them for screenshots and
 * drains the event queue. Drawing is queued in the Renderer, so presenting and capturing both
 * flush it first. A capture stays in capturedFrame_ until the next one, so it can be written to
 * disk after the frame has been presented.
 */
#include "engine/render/Window.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height) {
  if (width <= 0 || height <= 0) {
    KOVO_LOG("Window: invalid size %dx%d", width, height);
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    KOVO_LOG("Window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
    return nullptr;
  }
  bool software = false;
  SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdlRenderer) {
    // Logged before the second attempt, which would replace SDL's error text if it failed too.
    KOVO_LOG("Window: no GPU renderer (%s): drawing in software", SDL_GetError());
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!sdlRenderer) {
    KOVO_LOG("Window: cannot make a renderer: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // From here on SDL scales and letterboxes from the opening size, which is also the size given to
  // RenderTarget.
  SDL_RenderSetLogicalSize(sdlRenderer, width, height);
  return std::unique_ptr<Window>(new Window(window, sdlRenderer, software, width, height));
}

Window::Window(SDL_Window* window, SDL_Renderer* sdlRenderer, bool software, int width, int height)
    : RenderTarget(sdlRenderer, Size{float(width), float(height)}), window_(window), software_(software) {}

Window::~Window() {
  // The renderer belongs to the window, so it is released before the window is destroyed.
  releaseRenderer();
  SDL_FreeSurface(capturedFrame_);
  SDL_DestroyWindow(window_);
}

void Window::present() {
  getRenderer()->flush();
  SDL_RenderPresent(sdlRenderer());
}

bool Window::saveScreenshot(const std::string& path) {
  if (captureFrame()) return saveCapturedFrame(path);
  KOVO_LOG("Window: cannot write screenshot '%s': %s", path.c_str(), SDL_GetError());
  return false;
}

bool Window::captureFrame() {
  getRenderer()->flush();
  // The letterboxed picture, at the window's own pixel resolution.
  SDL_Rect viewport;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetViewport(sdlRenderer(), &viewport);
  SDL_RenderGetScale(sdlRenderer(), &scaleX, &scaleY);
  // SDL reports the viewport in game units, so the scale turns it back into pixels: a 480x320 game
  // in a 1440x640 window has scale 2 and is captured at 960x640, without the side bars.
  const int width = int(std::lround(viewport.w * scaleX)), height = int(std::lround(viewport.h * scaleY));
  // The surface is reused from frame to frame and replaced only when the picture's pixel size
  // changes.
  if (!capturedFrame_ || capturedFrame_->w != width || capturedFrame_->h != height) {
    SDL_FreeSurface(capturedFrame_);
    capturedFrame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  }
  return capturedFrame_ && SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                                capturedFrame_->pixels, capturedFrame_->pitch) == 0;
}

bool Window::saveCapturedFrame(const std::string& path) const {
  if (!capturedFrame_ || IMG_SavePNG(capturedFrame_, path.c_str()) != 0) {
    KOVO_LOG("Window: cannot write screenshot '%s': %s", path.c_str(),
             capturedFrame_ ? IMG_GetError() : "no frame captured");
    return false;
  }
  return true;
}

bool Window::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The flag stays set once raised, and the hook below still receives the quit event itself.
    if (event.type == SDL_QUIT) quitRequested_ = true;
    if (eventHook_) eventHook_(event);
  }
  return !quitRequested_;
}

}  // namespace eng
