/*
 * Makes a menu item out of a label node: the item's scale shows the highlight and the label's
 * colour shows the enabled state. Disabling overwrites the label's colour, so the enabled one is
 * kept in enabledColor_ and put back by updateLabelColor.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/text/LabelBMFont.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, MenuHandler handler) {
  auto* item = new MenuItemLabel();
  if (!item->initWithLabel(label, target, handler)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, MenuHandler handler) {
  if (!label || !initWithTarget(target, handler)) return false;
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label_) removeChild(label_.get(), true);
  label_ = label;
  if (!label) return;
  // Read before updateLabelColor, which replaces it with the disabled colour on a disabled item.
  enabledColor_ = label->getColor();
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  addChild(label);
  setContentSize(label->getContentSize());
  updateLabelColor();
}

void MenuItemLabel::setString(const std::string& text) {
  auto* label = dynamic_cast<LabelBMFont*>(label_.get());
  // A label of another node type is left as it is.
  if (!label) return;
  label->setString(text);
  setContentSize(label->getContentSize());
}

void MenuItemLabel::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  enabledColor_ = color;
  updateLabelColor();
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
  disabledColor_ = color;
  updateLabelColor();
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // The scale is saved only on entering the highlight; a repeated call would otherwise save the
  // enlarged one and grow from 1.2 to 1.44.
  if (!isSelected()) originalScale_ = getScaleX();
  MenuItem::selected();
  setScale(originalScale_ * kSelectedScale);
}

void MenuItemLabel::unselected() {
  if (!isSelected()) return;
  MenuItem::unselected();
  setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
  if (enabled == isEnabled()) return;
  // Restores the scale first, so a disabled item does not stay enlarged.
  if (!enabled) unselected();
  MenuItem::setEnabled(enabled);
  updateLabelColor();
}

void MenuItemLabel::updateLabelColor() {
  if (label_) label_->setColor(isEnabled() ? enabledColor_ : disabledColor_);
}

}  // namespace eng
