#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

// A member function of the target that receives the activated item.
using MenuHandler = void (Ref::*)(Ref* sender);

template <typename T>
MenuHandler menuHandler(void (T::*method)(Ref*)) {
  return static_cast<MenuHandler>(method);
}

// A button of a Menu: it can be enabled or not, highlighted ("selected")
// while a finger or the gamepad focus rests on it, and activated, which
// calls its target's handler with the item. The target is not retained:
// whoever sets it keeps it alive as long as the item can be activated.
class MenuItem : public Node {
public:
  static MenuItem* create();
  static MenuItem* create(Ref* target, MenuHandler handler);
  bool initWithTarget(Ref* target, MenuHandler handler);

  // Calls the handler when enabled.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void setTarget(Ref* target, MenuHandler handler);
  Ref* getTarget() const { return target_; }
  MenuHandler getHandler() const { return handler_; }

  // The content box in the parent's space (what touches hit).
  Rect rect() const { return boundingBox(); }
  // The content box on screen, for spatial navigation between items.
  Rect getWorldRect() const;
  // Whether a world point lies on the item's content.
  bool containsWorldPoint(const Point& world) const;

private:
  Ref* target_ = nullptr;
  MenuHandler handler_ = nullptr;
  bool selected_ = false;
  bool enabled_ = true;
};

}  // namespace eng
