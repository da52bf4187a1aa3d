/*
 * Embeds one layout document in another by reading it when the "document" property is applied and
 * adding its root as a child.
 */
#include "engine/layout/SubDocumentLoader.h"

#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

namespace eng {

bool SubDocumentLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  if (property.getName() != "document") return NodeLoader::applyProperty(node, property, reader);
  auto name = property.toString();
  if (!name) return true;
  // An existing child is taken as proof that a document was already embedded.
  if (!node->getChildren().empty()) {
    property.reportError("is given twice");
    return true;
  }
  if (Node* root = reader.readSubDocument(*name, node)) {
    node->addChild(root);
    node->setContentSize(root->getContentSize());
  }
  return true;
}

}  // namespace eng
