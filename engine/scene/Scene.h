#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of a node tree the director runs; sized to the window, its
// position places its bottom-left corner.
class Scene : public Node {
public:
  static Scene* create();
  Scene();
  bool init() override;
};

}  // namespace eng
