#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Layer.h"

namespace eng {

// A layer that receives targeted touches exactly while it is touch-enabled
// and in a running scene, with a fixed priority and swallowing.
class TargetedTouchLayer : public Layer, public TouchDelegate {
public:
  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void onExit() override;

  // Whether the layer and all its ancestors are visible.
  bool isShownInTree() const;

protected:
  TargetedTouchLayer(int touchPriority, bool swallowsTouches);
  // Called when the layer stops receiving touches, so a touch in progress is dropped.
  virtual void onTouchesWithdrawn() {}

private:
  void updateTouchRegistration();

  int touchPriority_;
  bool swallowsTouches_;
};

}  // namespace eng
