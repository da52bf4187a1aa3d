/*
 * Holds a button's highlight and enabled flags, which subclasses extend with their own visuals,
 * and calls the target's handler through a member function pointer on activation.
 */
#include "engine/ui/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace eng {

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, MenuHandler handler) {
  auto* item = new MenuItem();
  item->initWithTarget(target, handler);
  item->autorelease();
  return item;
}

bool MenuItem::initWithTarget(Ref* target, MenuHandler handler) {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setTarget(target, handler);
  return true;
}

void MenuItem::activate() {
  // An item without a target or handler does nothing when activated.
  if (!enabled_ || !target_ || !handler_) return;
  RefPtr<MenuItem> keepAlive(this);  // the handler may remove the item
  (target_->*handler_)(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void MenuItem::setTarget(Ref* target, MenuHandler handler) {
  target_ = target;
  handler_ = handler;
}

Rect MenuItem::getWorldRect() const { return nodeToWorldTransform().apply(Rect(Point(), getContentSize())); }

bool MenuItem::containsWorldPoint(const Point& world) const {
  // Bringing the point into the item's own space lets the plain content box serve as hit area,
  // even when the item is scaled or rotated.
  return Rect(Point(), getContentSize()).containsPoint(convertToNodeSpace(world));
}

}  // namespace eng
