#pragma once

// The application's entry into the game: starts the frame driver on the
// root scene and passes the application's background and foreground
// changes to the game manager. A front end calls these three hooks.
class GameApplication {
public:
  // Frame statistics off, 1/60 s frames, then the root scene runs. Returns true.
  bool applicationDidFinishLaunching();
  // Pauses the frame driver (no ticks arrive), then tells the game manager.
  void applicationDidEnterBackground();
  // Resumes the frame driver, then tells the game manager.
  void applicationWillEnterForeground();
};
