/*
 * Builds autoreleased animations, whose frames all enter through addSpriteFrame(), which drops
 * null ones.
 */
#include "engine/render/Animation.h"

#include "engine/core/Array.h"

namespace eng {

Animation* Animation::create() {
  auto* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops) {
  Animation* animation = create();
  animation->delayPerUnit_ = delayPerUnit;
  animation->loops_ = loops;
  // A null array leaves the animation empty, so its duration is 0 whatever the delay and loops.
  if (frames)
    for (const auto& item : *frames)
      if (auto* frame = dynamic_cast<SpriteFrame*>(item.get())) animation->addSpriteFrame(frame);
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

}  // namespace eng
