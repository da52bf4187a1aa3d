#pragma once

#include "engine/core/RefPtr.h"
#include "engine/ui/TargetedTouchLayer.h"

namespace eng {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A view rectangle (from the node's origin, `viewSize` large) onto a larger
// container node, clipped to the view and scrolled by dragging. The content
// offset is the container's position: from getMinContainerOffset() (the
// container's far end in view) up to (0, 0) (its origin at the view's
// origin). Let go, a drag glides on and slows down; setContentOffset can
// also glide to a place.
class ScrollView : public TargetedTouchLayer {
public:
  static constexpr int kTouchPriority = 0;
  // Per 1/60 s, the glide keeps this share of its speed.
  static constexpr float kDecelerationPerFrame = 0.95f;
  static constexpr float kAnimatedScrollSeconds = 0.15f;

  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ScrollView() : TargetedTouchLayer(kTouchPriority, false) {}
  bool initWithViewSize(const Size& viewSize, Node* container);

  Node* getContainer() const { return container_.get(); }
  // Replaces the container; a null one becomes an empty node.
  void setContainer(Node* container);
  const Size& getViewSize() const { return viewSize_; }
  void setViewSize(const Size& size);
  // The scrolled content's size (the container's content size).
  void setContentSize(const Size& size) override;

  ScrollDirection getDirection() const { return direction_; }
  void setDirection(ScrollDirection direction) { direction_ = direction; }

  Point getContentOffset() const;
  // Clamped between the minimum and maximum offsets.
  void setContentOffset(const Point& offset, bool animated = false);
  void setContentOffsetInDuration(const Point& offset, float seconds);
  Point getMinContainerOffset() const;
  Point getMaxContainerOffset() const { return {}; }

  bool isDragging() const { return dragging_; }
  // How far the view moved by itself in the last frame (gliding or
  // animating); zero at rest.
  float getScrollDistance() const { return lastStep_.length(); }
  // Ends a glide or an animated scroll where it is.
  void stopAnimatedScroll();

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
  void onTouchesWithdrawn() override { dragging_ = false; }

private:
  Point clampOffset(Point offset) const;
  Point alongDirection(Point delta) const;
  void moveBy(Point delta);

  RefPtr<Node> container_;
  Size viewSize_;
  ScrollDirection direction_ = ScrollDirection::Both;
  bool dragging_ = false;
  int touchId_ = 0;
  Point velocity_;  // points per 1/60 s while gliding
  Point lastStep_;
  bool animating_ = false;
  Point animationFrom_;
  Point animationTo_;
  float animationElapsed_ = 0;
  float animationDuration_ = 0;
};

}  // namespace eng
