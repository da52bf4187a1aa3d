#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/GameApplication.h"

namespace kovo {

// The game as an Android host drives it: the drawing surface is created
// (and, after the application returns to the foreground, re-created),
// frames are asked for one at a time, and the activity pauses and resumes.
// Renderer thread only.
class AndroidApp {
public:
  static constexpr const char* kForegroundNotification = "event_come_to_foreground";

  static AndroidApp& getInstance();

  // Where the host unpacked the assets, and the folder for saved data.
  // Empty leaves that setting as it is.
  void setPaths(const std::string& assetRoot, const std::string& dataDir);

  // The first surface launches the game in a width x height window; a later
  // one replaces a lost drawing context: textures are uploaded again and
  // kForegroundNotification is posted, the game itself is left alone.
  void surfaceCreated(int width, int height);
  bool isLaunched() const { return application_.has_value(); }

  // One frame, stepped by the real time since the previous one (one frame
  // interval for the first after launch or resume).
  void renderFrame();

  // Ignored until the game is launched: the host may pause before its
  // surface exists.
  void pause();
  void resume();

  // The back and menu keys go to the engine's keypad dispatcher; true when
  // the key was one of them, so the host does not act on it too.
  bool keyDown(int keyCode);
  bool keyUp(int keyCode);

private:
  void launch(int width, int height);
  void surfaceRecreated();
  float nextTimeStep();

  std::optional<GameApplication> application_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace kovo
