#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Array;

// Sprite frames shown one after another, each for the same delay.
class Animation : public Ref {
public:
  static Animation* create();
  // The SpriteFrame entries of `frames`, in order (other entries are skipped).
  static Animation* createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

  float getDelayPerUnit() const { return delayPerUnit_; }
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  // Whether the sprite shows its earlier frame again when the animation stops.
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

  // One pass over all frames, times the loops.
  float getDuration() const { return float(frames_.size()) * delayPerUnit_ * float(loops_); }

private:
  Animation() = default;

  std::vector<RefPtr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace eng
