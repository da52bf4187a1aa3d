#include "engine/layout/MenuItemLoader.h"

#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/ui/MenuItem.h"

namespace eng {

namespace {

void bindCallback(MenuItem& item, const std::string& callbackName, LayoutReader& reader) {
  LayoutSelectorResolver* resolver = reader.getSelectorResolver();
  if (!resolver) return;  // read without an owner: nothing to call
  MenuHandler handler = resolver->resolveMenuSelector(reader.getOwner(), callbackName);
  if (!handler) {
    reader.reportError("the owner has no handler for callback '" + callbackName + "'");
    return;
  }
  item.setTarget(reader.getOwner(), handler);
}

}  // namespace

bool MenuItemLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* item = dynamic_cast<MenuItem*>(node);
  const std::string_view name = property.getName();
  if (!item) return NodeLoader::applyProperty(node, property, reader);
  if (name == "callback") {
    if (auto callbackName = property.toString()) bindCallback(*item, *callbackName, reader);
  } else if (name == "isEnabled") {
    if (auto enabled = property.toBool()) item->setEnabled(*enabled);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
