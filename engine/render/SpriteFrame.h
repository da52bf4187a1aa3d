#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// One picture of a sprite sheet: where it lies in its texture and how it sits
// in the untrimmed image it was cut from. Units are texture pixels, which are
// points on desktop (content scale factor 1).
class SpriteFrame : public Ref {
public:
  // The whole of `rect`, untrimmed.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  // `rect` is the trimmed picture's upright size at its place in the texture;
  // `rotated` when stored turned 90 degrees clockwise. `offset` moves the
  // picture's centre from the centre of the untrimmed `originalSize` (y up).
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                             const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Point& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

private:
  SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);

  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_;
  Point offset_;
  Size originalSize_;
};

}  // namespace eng
