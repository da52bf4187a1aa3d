#pragma once

#include <string>

#include "engine/layout/NodeLoader.h"

namespace eng {

class LabelBMFont;

// "LabelBMFont": made from its "fontFile" (required) and "string"; adds
// "width" (design points, 0: no limit) and "alignment".
class LabelBMFontLoader : public NodeLoader {
public:
  // The label made from the node's "fontFile" and "string"; null (logged)
  // without a font. Other kinds showing a label use it too.
  static LabelBMFont* createLabel(LayoutReader& reader, const std::string& kind);

  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
