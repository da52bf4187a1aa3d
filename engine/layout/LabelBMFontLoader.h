#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "LabelBMFont": made from its "fontFile" (required) and "string"; adds
// "width" (design points, 0: no limit) and "alignment".
class LabelBMFontLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
