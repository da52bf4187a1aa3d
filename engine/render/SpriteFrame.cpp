/*
 * Builds sprite frames through one path: the short factory fills in untrimmed defaults and calls
 * the full one, which alone runs the private constructor.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  // Zero offset and equal sizes mean no trim: a 40x30 rect fills a 40x30 original.
  return create(texture, rect, false, Point{}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
  auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
  // A caller keeping the frame holds its own reference, as Sprite does with RefPtr.
  frame->autorelease();
  return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

}  // namespace eng
