/*
 * Follows one touch at a time across the item children and activates the one it is lifted on.
 * onTouchBegan claims the touch and records its id; the other handlers ignore different ids and
 * anything that arrives after releaseTouch. The selected item can also be set from outside with no
 * touch under way, so trackingTouch_, not selectedItem_, tells whether a touch is held. Ending a
 * touch leaves selectedItem_ in place.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Array.h"
#include "engine/input/Touch.h"

namespace eng {
namespace {

Menu* autoreleasedMenu(Array* items) {
  auto* menu = new Menu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

}  // namespace

Menu* Menu::create() { return autoreleasedMenu(nullptr); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithItems({item}); }

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
  Array* array = Array::create();
  for (MenuItem* item : items) {
    // A single null item therefore gives an empty menu.
    if (!item) break;
    array->addObject(item);
  }
  return autoreleasedMenu(array);
}

Menu* Menu::createWithArray(Array* items) { return autoreleasedMenu(items); }

bool Menu::init() { return initWithArray(nullptr); }

bool Menu::initWithArray(Array* items) {
  if (!Layer::init()) return false;
  if (items)
    for (const RefPtr<Ref>& object : *items)
      if (auto* item = dynamic_cast<MenuItem*>(object.get())) addChild(item, 0, item->getTag());
  setTouchEnabled(true);
  return true;
}

MenuItem* Menu::itemForWorldPoint(const Point& world) const {
  const auto& children = getChildren();
  // Going backwards lets the last child win where items overlap.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
  }
  return nullptr;
}

void Menu::onTouchesWithdrawn() {
  // A selection made without a touch keeps its highlight.
  if (selectedItem_ && trackingTouch_) selectedItem_->unselected();
  releaseTouch();
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Tracking stops along with the selection, so later events of the same touch cannot reach the
  // removed item.
  if (child == selectedItem_) {
    selectedItem_ = nullptr;
    releaseTouch();
  }
  Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
  selectedItem_ = nullptr;
  releaseTouch();
  Layer::removeAllChildren(cleanup);
}

bool Menu::onTouchBegan(Touch* touch) {
  if (trackingTouch_ || !isTouchEnabled() || !isShownInTree()) return false;
  MenuItem* item = itemForWorldPoint(touch->getLocation());
  if (!item) return false;
  trackingTouch_ = true;
  trackedTouchId_ = touch->getId();
  selectedItem_ = item;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (!trackingTouch_ || touch->getId() != trackedTouchId_) return;
  MenuItem* item = itemForWorldPoint(touch->getLocation());
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  // Sliding off all items stores null but keeps tracking, so sliding back onto one highlights it
  // again.
  selectedItem_ = item;
  if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (!trackingTouch_ || touch->getId() != trackedTouchId_) return;
  releaseTouch();
  // The local reference keeps the item alive if its handler removes it from the menu, which clears
  // selectedItem_. Tracking has already ended, so the handler finds the menu ready for a new
  // touch.
  RefPtr<MenuItem> item = selectedItem_;
  if (!item) return;
  item->unselected();
  item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
  if (!trackingTouch_ || touch->getId() != trackedTouchId_) return;
  releaseTouch();
  if (selectedItem_) selectedItem_->unselected();
}

void Menu::releaseTouch() { trackingTouch_ = false; }

}  // namespace eng
