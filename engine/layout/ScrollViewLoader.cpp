/*
 * Builds scroll views and moves their content into place. The size is needed at creation, the
 * direction is applied as an ordinary property, and onNodeLoaded finally hands the children over
 * to the scrolled container.
 */
#include "engine/layout/ScrollViewLoader.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

std::optional<ScrollDirection> directionOf(const LayoutProperty& property) {
  const auto& value = property.getValue();
  if (value == "horizontal") return ScrollDirection::Horizontal;
  if (value == "vertical") return ScrollDirection::Vertical;
  if (value == "both") return ScrollDirection::Both;
  property.reportError("expects \"horizontal\", \"vertical\" or \"both\"");
  return std::nullopt;
}

}  // namespace

Node* ScrollViewLoader::createNode(LayoutReader& reader) {
  auto viewSizeProperty = reader.getCreationProperty("viewSize");
  // A "viewSize" that does not convert is treated like an absent one, so creation goes on with the
  // parent's size.
  auto viewSize = viewSizeProperty ? viewSizeProperty->toSize() : std::nullopt;
  return ScrollView::create(viewSize.value_or(reader.getParentSize()));
}

bool ScrollViewLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* view = dynamic_cast<ScrollView*>(node);
  const std::string_view name = property.getName();
  if (!view) return LayerLoader::applyProperty(node, property, reader);
  if (name == "viewSize") {
    // Used to make the view.
  } else if (name == "direction") {
    if (auto direction = directionOf(property)) view->setDirection(*direction);
  } else {
    return LayerLoader::applyProperty(node, property, reader);
  }
  return true;
}

void ScrollViewLoader::onNodeLoaded(Node* node, LayoutReader& reader) {
  auto* view = dynamic_cast<ScrollView*>(node);
  if (!view) return;
  Node* container = view->getContainer();
  // The children are collected first because removing them changes the list being walked. The
  // RefPtr keeps a child alive between leaving the view and joining the container.
  std::vector<RefPtr<Node>> content;
  for (Node* child : view->getChildren())
    if (child != container) content.emplace_back(child);
  for (const RefPtr<Node>& child : content) {
    view->removeChild(child, false);
    container->addChild(child);
  }
}

}  // namespace eng
