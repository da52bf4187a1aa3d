#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A window-sized node; its position places its bottom-left corner.
class Layer : public Node {
public:
  static Layer* create();
  Layer();
  bool init() override;

  // Whether touch input is delivered to this layer.
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

private:
  bool touchEnabled_ = false;
};

}  // namespace eng
