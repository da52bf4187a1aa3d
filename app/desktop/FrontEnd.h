#pragma once

namespace kovo {

// What drives frames: the headless loop, or a window. The app asks it for
// each frame's time step, runs the frame, then hands it back.
class FrontEnd {
public:
  virtual ~FrontEnd() = default;
  // Seconds since the last frame (or a fixed step).
  virtual float beginFrame() = 0;
  virtual void endFrame() = 0;
  // True once the front end wants the program to stop (window closed, ...).
  virtual bool shouldQuit() const = 0;
  // After the last frame (saves a requested screenshot); false on failure.
  virtual bool finish() { return true; }
};

}  // namespace kovo
