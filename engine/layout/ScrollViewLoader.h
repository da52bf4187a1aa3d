#pragma once

#include "engine/layout/LayerLoader.h"

namespace eng {

// "ScrollView": a view of "viewSize" (size; the parent's size unless given)
// onto the node's children, which become the scrolled container's content;
// adds "direction" ("horizontal", "vertical", "both"). Its "contentSize" is
// the scrolled content's size.
class ScrollViewLoader : public LayerLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
  void onNodeLoaded(Node* node, LayoutReader& reader) override;
};

}  // namespace eng
