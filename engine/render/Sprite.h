#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A node showing part of a texture, tinted by its colour and opacity. Its
// content size is the untrimmed picture's size; a trimmed frame is drawn at
// its offset inside it. Flipping mirrors the picture inside the content
// without moving the node.
class Sprite : public Node {
public:
  // An empty sprite that draws nothing until it gets a texture or a frame.
  static Sprite* create();
  // The whole image `file` from the texture cache; null when it cannot be read.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // Null, with a log line, when the frame cache has no frame of that name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithFile(const std::string& file);

  Texture2D* getTexture() const { return texture_.get(); }
  // Shows the whole of the new texture.
  void setTexture(Texture2D* texture);

  // The shown picture, in texture pixels (upright size), untrimmed.
  void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
  // A trimmed picture: the content becomes `untrimmedSize` and the picture
  // sits centred in it (moved by the current frame's offset, if any).
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return region_.rect; }
  bool isTextureRectRotated() const { return region_.rotated; }

  // Shows the frame (its texture, rectangle, rotation, trim and offset).
  void setDisplayFrame(SpriteFrame* frame);
  // The frame last set; null after a plain texture or rectangle.
  SpriteFrame* displayFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  bool isFlipX() const { return region_.flipX; }
  void setFlipX(bool flip);
  bool isFlipY() const { return region_.flipY; }
  void setFlipY(bool flip);

  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

  // Where the picture's bottom-left corner lies in the content (after flips).
  Point getOffsetPosition() const { return pictureRect().origin; }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
  Rect pictureRect() const;

  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  TextureRegion region_;
  // The picture's offset from the content's centre, unflipped (y up).
  Point frameOffset_;
  BlendFunc blendFunc_ = BlendFunc::normal();
};

}  // namespace eng
