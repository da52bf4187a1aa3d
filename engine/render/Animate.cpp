#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
  return autoreleased(new Animate(animation ? animation : Animation::create()));
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  originalFrame_ = sprite_ ? sprite_->displayFrame() : nullptr;
  shownIndex_ = -1;
  // The first frame shows at once: a repeated animation that restarts exactly
  // at the end of a round would otherwise skip it.
  update(0);
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!sprite_ || frames.empty()) return;
  const long total = long(frames.size()) * long(std::max(animation_->getLoops(), 1u));
  // The small bias keeps a step landing exactly on a frame boundary from
  // rounding down to the previous frame.
  const long step = std::clamp(long(std::floor(t * float(total) + 1e-4f)), 0L, total - 1);
  const long index = step % long(frames.size());
  if (index == shownIndex_) return;
  shownIndex_ = index;
  sprite_->setDisplayFrame(frames[size_t(index)].get());
}

void Animate::stop() {
  if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
  sprite_ = nullptr;
  originalFrame_ = nullptr;
  ActionInterval::stop();
}

}  // namespace eng
