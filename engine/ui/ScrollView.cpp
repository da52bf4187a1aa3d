/*
 * Scrolls a container node behind a clipped view rectangle by changing the container's position.
 * Drags and glides go through moveBy, timed scrolls through an animation, and both stay within the
 * limits from clampOffset. A finished drag leaves its last step in velocity_, which update then
 * plays out, while a running animation takes precedence over the glide. Offsets are read from
 * container_, so setContainer must have run first, as initWithViewSize sees to.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Velocities are measured per this step, which keeps the glide independent of the real frame rate.
constexpr float kReferenceFrame = 1.0f / 60.0f;
// In points per reference frame. At 0.95 per frame, a glide starting at 10 drops below this after
// 45 frames.
constexpr float kRestingSpeed = 1.0f;

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  viewSize_ = viewSize;
  setContainer(container);
  setTouchEnabled(true);
  scheduleUpdate();
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (container_) removeChild(container_.get(), true);
  container_ = container ? container : Node::create();
  container_->setIgnoreAnchorPointForPosition(true);
  container_->setPosition(0, 0);
  addChild(container_.get());
  Layer::setContentSize(container_->getContentSize());
}

// Reapplying the current offset clamps it to the new limits; it also ends a glide or animation in
// progress.
void ScrollView::setViewSize(const Size& size) {
  viewSize_ = size;
  setContentOffset(getContentOffset());
}

void ScrollView::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  // The override can be called before setContainer has supplied a container.
  if (container_) container_->setContentSize(size);
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

// A 100-wide view on 300-wide content at scale 1 gives -200. Content smaller than the view gives
// 0, so it cannot scroll and the lower limit never exceeds the upper one, as std::clamp requires.
Point ScrollView::getMinContainerOffset() const {
  const Size& content = container_->getContentSize();
  return {std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
          std::min(0.0f, viewSize_.height - content.height * container_->getScaleY())};
}

Point ScrollView::clampOffset(Point offset) const {
  const Point low = getMinContainerOffset(), high = getMaxContainerOffset();
  return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Point ScrollView::alongDirection(Point delta) const {
  if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
  if (direction_ == ScrollDirection::Vertical) delta.x = 0;
  return delta;
}

// Unlike a drag, this ignores direction_: both axes move.
void ScrollView::setContentOffset(const Point& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
    return;
  }
  stopAnimatedScroll();
  container_->setPosition(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
  stopAnimatedScroll();
  // A zero duration must not reach update, which divides by it.
  if (seconds <= 0) {
    container_->setPosition(clampOffset(offset));
    return;
  }
  animating_ = true;
  animationFrom_ = getContentOffset();
  animationTo_ = clampOffset(offset);
  animationElapsed_ = 0;
  animationDuration_ = seconds;
}

void ScrollView::stopAnimatedScroll() {
  animating_ = false;
  velocity_ = {};
  lastStep_ = {};
}

void ScrollView::moveBy(Point delta) {
  const Point before = getContentOffset();
  container_->setPosition(clampOffset(before + alongDirection(delta)));
  // Measured after clamping: at offset -5 a delta of +20 records a step of 5. The glide and its
  // end detection rely on this real movement.
  lastStep_ = getContentOffset() - before;
}

void ScrollView::update(float dt) {
  if (dragging_ || dt <= 0) return;
  if (animating_) {
    // Capping the elapsed time keeps t at 1 or below, so a long frame cannot overshoot the target.
    animationElapsed_ = std::min(animationElapsed_ + dt, animationDuration_);
    const float t = animationElapsed_ / animationDuration_;
    // Half the time covers three quarters of the way: t = 0.5 gives 0.75.
    const float eased = 1 - (1 - t) * (1 - t);  // slows into place
    const Point before = getContentOffset();
    container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * eased);
    lastStep_ = getContentOffset() - before;
    // velocity_ was cleared when the animation began, so the next update takes the resting branch
    // and zeroes lastStep_.
    if (animationElapsed_ >= animationDuration_) animating_ = false;
    return;
  }
  if (velocity_.length() < kRestingSpeed) {
    velocity_ = {};
    lastStep_ = {};
    return;
  }
  // A frame of 1/30 s counts as 2: it moves by twice the velocity and keeps 0.95 squared, about
  // 0.90, of the speed.
  const float frames = dt / kReferenceFrame;
  moveBy(velocity_ * frames);
  velocity_ *= std::pow(kDecelerationPerFrame, frames);
  // Hitting an end stops the glide along that axis.
  if (lastStep_.x == 0) velocity_.x = 0;
  if (lastStep_.y == 0) velocity_.y = 0;
}

// One touch drags at a time; a second is refused until the first ends. Accepting a touch also
// halts a glide or animation under the finger.
bool ScrollView::onTouchBegan(Touch* touch) {
  if (dragging_ || !isTouchEnabled() || !isShownInTree()) return false;
  if (!Rect(Point(), viewSize_).containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
  stopAnimatedScroll();
  dragging_ = true;
  touchId_ = touch->getId();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  if (!dragging_ || touch->getId() != touchId_) return;
  // The drag in the view's own space, so a scaled or rotated view scrolls under the finger.
  const Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  moveBy(delta);
  // Taking the clamped step means a drag against an end or along a locked axis leaves no glide
  // there.
  velocity_ = lastStep_;
}

// velocity_ is kept, so update carries on with the glide; a cancelled touch clears it instead.
void ScrollView::onTouchEnded(Touch* touch) {
  if (!dragging_ || touch->getId() != touchId_) return;
  dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
  if (!dragging_ || touch->getId() != touchId_) return;
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  if (!isVisible()) return;
  if (!renderer) {
    Layer::visit(renderer, parentToWorld, parentOpacity);
    return;
  }
  // The view rectangle is in this node's own space, so the clip needs the node's transform as well
  // as its parent's.
  const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
  renderer->pushClipRect(toWorld.apply(Rect(Point(), viewSize_)));
  Layer::visit(renderer, parentToWorld, parentOpacity);
  renderer->popClipRect();
}

}  // namespace eng
