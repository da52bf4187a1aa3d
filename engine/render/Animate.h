#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite: over its duration each frame is shown for
// the animation's delay; wrap it in RepeatForever to cycle. On any other
// kind of node it does nothing.
class Animate : public ActionInterval {
public:
  static Animate* create(Animation* animation);

  Animation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

private:
  explicit Animate(Animation* animation);

  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;
  RefPtr<SpriteFrame> originalFrame_;
  long shownIndex_ = -1;
};

}  // namespace eng
