/*
 * Draws a picture as up to nine stretched pieces. The factories all lead to createWith, which
 * takes a sprite frame and sets the content size to the frame's size. Each draw cuts the picture
 * anew from the current insets and content size, so changes to either need no further call. The
 * cut handles columns and rows separately with the same one-axis routine, then combines them into
 * rectangles.
 */
#include "engine/effects/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// One axis: the picture's [0, before | before, before + middle | ..., total]
// against the content's [0, b | b, length - a | length - a, length].
struct Span {
  // The source part is in picture pixels and the destination part in content units, both measured
  // from the axis start.
  float sourceStart, sourceLength, destinationStart, destinationLength;
};

// Splits one axis into cap, middle and cap. A total of 30 with before 10 and middle 10 leaves 10
// after; at length 100 the shown parts are 10, 80 and 10.
std::array<Span, 3> cutAxis(float total, float before, float middle, float length) {
  // Insets reaching outside the picture are cut back, so the three source lengths are not negative
  // and add up to total.
  before = std::clamp(before, 0.0f, total);
  middle = std::clamp(middle, 0.0f, total - before);
  const float after = total - before - middle;
  // Both caps share one factor, which keeps their proportion: caps of 10 and 10 in a length of 10
  // get 0.5, showing 5, 0 and 5. The second test avoids dividing by zero when the length is
  // negative and there are no caps.
  const float shrink = before + after > length && before + after > 0 ? length / (before + after) : 1;
  const float shownBefore = before * shrink, shownAfter = after * shrink;
  const float shownMiddle = std::max(0.0f, length - shownBefore - shownAfter);
  return {Span{0, before, 0, shownBefore}, Span{before, middle, shownBefore, shownMiddle},
          Span{before + middle, after, shownBefore + shownMiddle, shownAfter}};
}

}  // namespace

std::array<Scale9Sprite::Slice, 9> Scale9Sprite::computeSlices(const Size& picture, const Rect& capInsets,
                                                                const Size& content) {
  Rect insets = capInsets;
  // One empty dimension is enough to replace the whole rectangle, including a usable other
  // dimension. The default argument takes this path.
  if (insets.size.width <= 0 || insets.size.height <= 0)
    insets = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
  const auto columns = cutAxis(picture.width, insets.getMinX(), insets.size.width, content.width);
  const auto rows = cutAxis(picture.height, insets.getMinY(), insets.size.height, content.height);
  // Filled row by row from the picture's top left, so index 4 is the centre. With content 100
  // high, a top row 10 high lands at y 90.
  std::array<Slice, 9> slices;
  for (size_t row = 0; row < 3; ++row) {
    const Span& r = rows[row];
    // Picture rows run down from the top; node space runs up from the bottom.
    const float destinationY = content.height - r.destinationStart - r.destinationLength;
    for (size_t column = 0; column < 3; ++column) {
      const Span& c = columns[column];
      slices[row * 3 + column] = Slice{Rect(c.sourceStart, r.sourceStart, c.sourceLength, r.sourceLength),
                                       Rect(c.destinationStart, destinationY, c.destinationLength, r.destinationLength)};
    }
  }
  return slices;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  if (!texture) {
    KOVO_LOG("Scale9Sprite: image \"%s\" cannot be read", file.c_str());
    return nullptr;
  }
  return createWith(SpriteFrame::create(texture, Rect(Point(), texture->getContentSize())), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createWith(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
  if (!frame) {
    KOVO_LOG("Scale9Sprite: no sprite frame \"%s\"", name.c_str());
    return nullptr;
  }
  return createWith(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWith(SpriteFrame* frame, const Rect& capInsets) {
  auto* sprite = new Scale9Sprite();
  // A null frame is refused by the initialiser, so createWithSpriteFrame returns null for it.
  if (!sprite->initWithSpriteFrame(frame, capInsets)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!Node::init() || !frame) return false;
  frame_ = frame;
  capInsets_ = capInsets;
  setAnchorPoint({0.5f, 0.5f});
  // The sprite starts unstretched; setPreferredSize changes this same content size later.
  setContentSize(frame->getRect().size);
  return true;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer) return;
  const Rect& frameRect = frame_->getRect();
  const bool rotated = frame_->isRotated();
  const Color4B color = displayedColor(getColor(), displayedOpacity);
  for (const Slice& slice : computeSlices(frameRect.size, capInsets_, getContentSize())) {
    // Empty pieces are normal here: the middle vanishes when the caps fill the content, and insets
    // touching an edge leave no cap there.
    if (slice.source.size.width <= 0 || slice.source.size.height <= 0 || slice.destination.size.width <= 0 ||
        slice.destination.size.height <= 0)
      continue;
    // A rotated picture is stored turned clockwise: its upright top-left
    // corner sits at the stored top-right.
    const Point stored = rotated ? Point(frameRect.size.height - slice.source.getMaxY(), slice.source.getMinX())
                                 : slice.source.origin;
    // Only the origin is converted; the size stays upright and the flag carries the turn. For a
    // rotated picture 40 by 20, the source piece (0, 0) sized 10 by 5 starts at stored (15, 0).
    TextureRegion region{Rect(frameRect.origin + stored, slice.source.size), rotated};
    renderer->drawTexture(frame_->getTexture(), region, slice.destination, nodeToWorld, color, blendFunc_);
  }
}

}  // namespace eng
