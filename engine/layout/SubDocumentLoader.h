#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "SubDocument": a plain node holding the root of the document named by its
// "document" property, with that document's own timeline player (the
// reader's getAnimationManagerForFile). The node takes the embedded root's
// content size.
class SubDocumentLoader : public NodeLoader {
public:
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
