#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

namespace kovo {

// Builds the game's first scene and, when the command line names a level,
// starts it through the game manager's deferred load once start-up is done
// (the title is skipped and the level's "init" runs with false); it also
// switches on the collision-box outlines when asked.
class GameStart final : public eng::Ref {
public:
  GameStart(std::string level, bool debugBoxes) : level_(std::move(level)), debugBoxes_(debugBoxes) {}

  // The root scene, autoreleased.
  eng::Scene* firstScene();
  void onInitialLoadComplete();

private:
  std::string level_;
  bool debugBoxes_;
};

}  // namespace kovo
