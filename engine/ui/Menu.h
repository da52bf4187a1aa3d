#pragma once

#include <initializer_list>

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TargetedTouchLayer.h"

namespace eng {

class Array;

// A layer of menu items that follows one finger at a time: the item under
// the finger is highlighted (it becomes the selected item), and lifting
// the finger on it activates it. Touches go to menus before other
// receivers and are swallowed when they land on an item.
class Menu : public TargetedTouchLayer {
public:
  static constexpr int kTouchPriority = -128;

  static Menu* create();
  static Menu* createWithItem(MenuItem* item);
  // Takes the items up to the first null.
  static Menu* createWithItems(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(Array* items);
  Menu() : TargetedTouchLayer(kTouchPriority, true) {}

  bool init() override;
  // Adds the items (MenuItems; anything else is skipped) and enables touch.
  virtual bool initWithArray(Array* items);

  // The highlighted item while a touch is held on it; also the slot that
  // gamepad navigation puts its focus in.
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }
  void setSelectedItem(MenuItem* item) { selectedItem_ = item; }
  // The topmost visible, enabled item under a world point.
  MenuItem* itemForWorldPoint(const Point& world) const;

  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

protected:
  void onTouchesWithdrawn() override;

private:
  void releaseTouch();

  RefPtr<MenuItem> selectedItem_;
  bool trackingTouch_ = false;
  int trackedTouchId_ = 0;
};

}  // namespace eng
