#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Scales the target to the given factors; ends exactly on them.
class ScaleTo : public ActionInterval {
public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;

protected:
  ScaleTo(float duration, float scaleX, float scaleY);

private:
  float endX_;
  float endY_;
  float startX_ = 1;
  float startY_ = 1;
};

}  // namespace eng
