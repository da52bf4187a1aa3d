#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace kovo {

// Builds the game's first scene and, when the command line names a level,
// starts it through the game manager's deferred load once start-up is done
// (the title is skipped and the level's "init" runs with false), or
// continues the saved story game instead; it also switches on the
// collision-box outlines when asked.
class GameStart final : public eng::Ref {
public:
  struct Options {
    std::string level;
    bool continueGame = false;
    bool debugBoxes = false;
  };
  explicit GameStart(Options options) : options_(std::move(options)) {}

  // The root scene, autoreleased.
  eng::Scene* firstScene();
  void onInitialLoadComplete();

private:
  Options options_;
};

}  // namespace kovo
