#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Surface;
struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

// A desktop window with a GPU renderer (software when no GPU renderer can be
// made). The game always sees the size it was opened with, in points equal to
// pixels; resizing the window scales the picture uniformly and letterboxes it,
// and SDL reports mouse positions in that same game-sized space.
class Window final : public RenderTarget {
public:
  using EventHook = std::function<void(const SDL_Event&)>;

  // Needs SDL's video subsystem. Null (with a log line) when no window or
  // renderer can be made.
  static std::unique_ptr<Window> create(const std::string& title, int width, int height);
  ~Window() override;

  void present() override;
  bool saveScreenshot(const std::string& path) override;
  // Keeps a copy of the finished frame (call before present()), so that the
  // last frame can be saved after the window has moved on.
  bool captureFrame();
  bool saveCapturedFrame(const std::string& path) const;

  // Receives every event pumpEvents() takes from SDL.
  void setEventHook(EventHook hook) { eventHook_ = std::move(hook); }
  // Handles the pending events; false once the user has asked to quit.
  bool pumpEvents();
  bool isQuitRequested() const { return quitRequested_; }

  bool isSoftware() const { return software_; }
  SDL_Window* getSDLWindow() const { return window_; }

private:
  Window(SDL_Window* window, SDL_Renderer* sdlRenderer, bool software, int width, int height);

  SDL_Window* window_;
  bool software_;
  SDL_Surface* capturedFrame_ = nullptr;
  EventHook eventHook_;
  bool quitRequested_ = false;
};

}  // namespace eng
