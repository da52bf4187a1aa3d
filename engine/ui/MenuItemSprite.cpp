/*
 * Shows one of up to three child nodes according to the item's state. The images all stay
 * attached, and updateShownImage makes the right one visible after a change of image, highlight or
 * enabled state. Only the normal image is required; it also stands in for a missing one.
 */
#include "engine/ui/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuHandler handler) {
  auto* item = new MenuItemSprite();
  if (!item->initWithImages(normal, selected, disabled, target, handler)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target, MenuHandler handler) {
  if (!normal || !initWithTarget(target, handler)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  // Only the normal image sets the size, so the touch area stays the same when another image is
  // shown.
  if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
  // Setting the same image again must not remove it with cleanup.
  if (slot.get() == image) return;
  // The old image leaves the children while the slot still holds a reference to it.
  if (slot) removeChild(slot.get(), true);
  slot = image;
  if (image) {
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
  updateShownImage();
}

void MenuItemSprite::updateShownImage() {
  Node* shown = normal_.get();
  // Disabled comes before highlighted: an item that is both shows its disabled image, or the
  // normal one if it has none, and not the selected one.
  if (!isEnabled() && disabled_)
    shown = disabled_.get();
  else if (isEnabled() && isSelected() && selected_)
    shown = selected_.get();
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
    if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateShownImage();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateShownImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateShownImage();
}

void MenuItemSprite::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  // Hidden images are tinted too, so the colour holds when the state changes. An image set later
  // keeps its own colour.
  for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
    if (image) image->setColor(color);
}

}  // namespace eng
