#pragma once

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace eng {

// A button shown by up to three images: the normal one, the selected one
// while highlighted and the disabled one while disabled (each falls back to
// the normal image when missing). Its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                MenuHandler handler = nullptr);
  bool initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target, MenuHandler handler);

  Node* getNormalImage() const { return normal_.get(); }
  Node* getSelectedImage() const { return selected_.get(); }
  Node* getDisabledImage() const { return disabled_.get(); }
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  // Tints every image (opacity reaches them through the tree).
  void setColor(const Color3B& color) override;

private:
  void replaceImage(RefPtr<Node>& slot, Node* image);
  void updateShownImage();

  RefPtr<Node> normal_;
  RefPtr<Node> selected_;
  RefPtr<Node> disabled_;
};

}  // namespace eng
