#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Hides and shows the target `times` times over the duration; each blink is
// hidden for its first half. Stopping restores the visibility it had at the start.
class Blink : public ActionInterval {
public:
  static Blink* create(float duration, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

protected:
  Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}

private:
  unsigned times_;
  bool originalVisible_ = true;
};

}  // namespace eng
