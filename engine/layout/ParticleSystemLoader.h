#pragma once

#include "engine/layout/NodeLoader.h"

namespace eng {

// "ParticleSystem": made from its "file" (a particle property list,
// required); adds "positionType" ("free", "relative", "grouped") and
// "autoRemoveOnFinish".
class ParticleSystemLoader : public NodeLoader {
public:
  Node* createNode(LayoutReader& reader) override;
  bool applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) override;
};

}  // namespace eng
