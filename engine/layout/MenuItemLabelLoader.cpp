#include "engine/layout/MenuItemLabelLoader.h"

#include <string_view>

#include "engine/layout/LabelBMFontLoader.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/MenuItemLabel.h"

namespace eng {

Node* MenuItemLabelLoader::createNode(LayoutReader& reader) {
  LabelBMFont* label = LabelBMFontLoader::createLabel(reader, "MenuItemLabel");
  return label ? MenuItemLabel::create(label) : nullptr;
}

bool MenuItemLabelLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* item = dynamic_cast<MenuItemLabel*>(node);
  const std::string_view name = property.getName();
  if (!item) return MenuItemLoader::applyProperty(node, property, reader);
  if (name == "fontFile" || name == "string") {
    // Both were used to make the label.
  } else if (name == "disabledColor") {
    if (auto color = property.toColor3B()) item->setDisabledColor(*color);
  } else {
    return MenuItemLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
