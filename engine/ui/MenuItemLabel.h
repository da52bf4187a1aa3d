#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace eng {

// A button made of a label (or any node): it grows while highlighted and
// takes the disabled colour while disabled. Its content size is the label's.
class MenuItemLabel : public MenuItem {
public:
  static constexpr float kSelectedScale = 1.2f;

  static MenuItemLabel* create(Node* label, Ref* target = nullptr, MenuHandler handler = nullptr);
  bool initWithLabel(Node* label, Ref* target, MenuHandler handler);

  Node* getLabel() const { return label_.get(); }
  void setLabel(Node* label);
  // For a bitmap-font label: changes its text and the item's size with it.
  void setString(const std::string& text);
  // The label's colour while enabled.
  void setColor(const Color3B& color) override;
  const Color3B& getDisabledColor() const { return disabledColor_; }
  void setDisabledColor(const Color3B& color);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

private:
  void updateLabelColor();

  RefPtr<Node> label_;
  Color3B disabledColor_{126, 126, 126};
  Color3B enabledColor_;
  float originalScale_ = 1;
};

}  // namespace eng
