#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

// The first scene's only layer; it creates the game manager, which then
// runs the whole game.
class RootLayer : public eng::Layer {
public:
  // A new scene holding a RootLayer; autoreleased.
  static eng::Scene* scene();
  // Autoreleased; null when init fails.
  static RootLayer* create();

  // Constructs the game manager, starts it and adds it as a child.
  bool init() override;
};
