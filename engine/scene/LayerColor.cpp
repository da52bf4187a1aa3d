/*
 * Draws a rectangle of the layer's content size in one colour. The fill has no field of its own:
 * setFillColor() splits it into the node's colour and opacity, so its alpha also fades the
 * children.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
  const Size size = Director::getInstance()->getWinSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = new LayerColor();
  return autoreleasedIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color) {
  const Size size = Director::getInstance()->getWinSize();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Sets the window's size first, so the requested size has to be applied after it.
  if (!Layer::init()) return false;
  setFillColor(color);
  changeWidthAndHeight(width, height);
  return true;
}

void LayerColor::setFillColor(const Color4B& color) {
  setColor(color.rgb());
  setOpacity(color.a);
}

void LayerColor::changeWidth(float width) { setContentSize(Size{width, getContentSize().height}); }

void LayerColor::changeHeight(float height) { setContentSize(Size{getContentSize().width, height}); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size{width, height}); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer) return;
  // The fill's alpha arrives inside displayedOpacity: alpha 128 under a fully opaque parent gives
  // 128 / 255, about 0.5.
  renderer->drawSolidRect(Rect{Point{}, getContentSize()}, nodeToWorld, displayedColor(getColor(), displayedOpacity));
}

}  // namespace eng
