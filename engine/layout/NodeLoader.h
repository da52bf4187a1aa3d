#pragma once

#include "engine/core/Ref.h"

namespace eng {

class LayoutProperty;
class LayoutReader;
class Node;

// Builds the nodes of one kind. A loader for a derived kind creates its own
// node, handles the properties it adds and passes every other one to its
// base loader's applyProperty, so each loader knows only its own properties.
// Loaders keep no state between nodes.
class NodeLoader : public Ref {
public:
  NodeLoader() = default;

  // A new autoreleased node, or null when it cannot be made.
  virtual Node* createNode(LayoutReader& reader);
  // False when neither this loader nor its bases know the property. A known
  // property with a bad value logs the problem and still answers true.
  virtual bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader);
  // After the node's properties and children are in place.
  virtual void onNodeLoaded(Node* node, LayoutReader& reader) {}
};

}  // namespace eng
