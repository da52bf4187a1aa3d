/*
 * Bends progress before handing it to the inner action, which is started and stopped along with
 * this one but never stepped itself.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

#include "engine/core/Assert.h"

namespace eng {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  KOVO_ASSERT(action != nullptr);
  return autoreleased(new EaseInOut(action, rate));
}

EaseInOut::EaseInOut(ActionInterval* action, float rate)
    : ActionInterval(action->getDuration()), inner_(action), rate_(rate) {}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
float EaseInOut::ease(float t, float rate) {
  if (t >= 1) return 1;
  const float doubled = t * 2;
  if (doubled < 1) return 0.5f * std::pow(doubled, rate);
  return 1 - 0.5f * std::pow(2 - doubled, rate);
}

void EaseInOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseInOut::update(float t) { inner_->update(ease(t, rate_)); }

void EaseInOut::stop() {
  inner_->stop();
  ActionInterval::stop();
}

}  // namespace eng
