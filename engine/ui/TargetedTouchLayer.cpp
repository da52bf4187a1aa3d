/*
 * Keeps a layer's registration with the touch dispatcher in step with its state. The three
 * overrides let Layer change that state first and then call updateTouchRegistration, which
 * compares what is wanted with what is registered.
 */
#include "engine/ui/TargetedTouchLayer.h"

#include "engine/input/TouchDispatcher.h"

namespace eng {

TargetedTouchLayer::TargetedTouchLayer(int touchPriority, bool swallowsTouches)
    : touchPriority_(touchPriority), swallowsTouches_(swallowsTouches) {}

bool TargetedTouchLayer::isShownInTree() const {
  for (const Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

void TargetedTouchLayer::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  updateTouchRegistration();
}

void TargetedTouchLayer::onEnter() {
  Layer::onEnter();
  updateTouchRegistration();
}

void TargetedTouchLayer::onExit() {
  Layer::onExit();
  updateTouchRegistration();
}

// Does nothing when the registration already matches, so repeated calls neither add nor remove the
// layer twice.
void TargetedTouchLayer::updateTouchRegistration() {
  TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
  const bool wanted = isTouchEnabled() && isRunning();
  if (wanted && !isTouchRegistered()) {
    dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
  } else if (!wanted && isTouchRegistered()) {
    // Subclasses drop their touch in progress before the dispatcher lets go of the layer.
    onTouchesWithdrawn();
    dispatcher->removeDelegate(this);
  }
}

}  // namespace eng
