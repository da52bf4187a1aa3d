/*
 * Makes bitmap font labels for layout nodes and applies the properties they add. Font and text are
 * needed by the label's factory, so they are fetched from the reader at creation, and
 * applyProperty merely accepts them as handled.
 */
#include "engine/layout/LabelBMFontLoader.h"

#include <string_view>

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/text/LabelBMFont.h"

namespace eng {

Node* LabelBMFontLoader::createNode(LayoutReader& reader) { return createLabel(reader, "LabelBMFont"); }

LabelBMFont* LabelBMFontLoader::createLabel(LayoutReader& reader, const std::string& kind) {
  auto fontProperty = reader.getCreationProperty("fontFile");
  // A font of the wrong type is logged by toString and then again below as missing.
  auto fontFile = fontProperty ? fontProperty->toString() : std::nullopt;
  if (!fontFile) {
    reader.reportError("a " + kind + " needs a \"fontFile\"");
    return nullptr;
  }
  auto textProperty = reader.getCreationProperty("string");
  auto text = textProperty ? textProperty->toString() : std::nullopt;
  // Missing or malformed text still gives a label, with an empty string.
  return LabelBMFont::create(text.value_or(""), reader.getResourceRootPath() + *fontFile);
}

bool LabelBMFontLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* label = dynamic_cast<LabelBMFont*>(node);
  const std::string_view name = property.getName();
  if (!label) return NodeLoader::applyProperty(node, property, reader);
  if (name == "fontFile" || name == "string") {
    // Both were used to make the label.
  } else if (name == "width") {
    // A width of 200 at scale 2 becomes 400; a malformed one is logged and still counts as
    // handled.
    if (auto width = property.toFloat()) label->setWidth(*width * reader.getResolutionScale());
  } else if (name == "alignment") {
    if (auto alignment = property.toTextAlignment()) label->setAlignment(*alignment);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
