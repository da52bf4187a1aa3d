#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour; the fill's alpha is the node's opacity.
class LayerColor : public Layer {
public:
  // Window-sized.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  LayerColor() = default;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  Color4B getFillColor() const { return Color4B{getColor(), getOpacity()}; }
  void setFillColor(const Color4B& color);

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;
};

}  // namespace eng
