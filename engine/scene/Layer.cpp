/*
 * Gives a layer the window's size at creation and a central pivot for scaling and rotation; later
 * window size changes are not followed.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() {
  Layer* layer = new Layer();
  return autoreleasedIfInitialised(layer, layer->init());
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Point{0.5f, 0.5f});
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace eng
