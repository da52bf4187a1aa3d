/*
 * Builds particle systems from layout data in two stages. createNode fetches "file" ahead of the
 * other properties because the system cannot be made without it, and applyProperty later sets the
 * rest on the finished node, passing names it does not know to NodeLoader.
 */
#include "engine/layout/ParticleSystemLoader.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/layout/LayoutReader.h"

namespace eng {

namespace {

// A value that is not a string equals none of the names, so it ends in the same error as a
// misspelt one.
std::optional<ParticlePositionType> positionTypeOf(const LayoutProperty& property) {
  const auto& value = property.getValue();
  if (value == "free") return ParticlePositionType::Free;
  if (value == "relative") return ParticlePositionType::Relative;
  if (value == "grouped") return ParticlePositionType::Grouped;
  property.reportError("expects \"free\", \"relative\" or \"grouped\"");
  return std::nullopt;
}

}  // namespace

Node* ParticleSystemLoader::createNode(LayoutReader& reader) {
  auto fileProperty = reader.getCreationProperty("file");
  auto file = fileProperty ? fileProperty->toString() : std::nullopt;
  // An absent property and one that does not convert to a string both end here.
  if (!file) {
    reader.reportError("a ParticleSystem needs a \"file\"");
    return nullptr;
  }
  // The two parts are joined as they are, so the root path has to bring its own separator.
  return ParticleSystem::create(reader.getResourceRootPath() + *file);
}

bool ParticleSystemLoader::applyProperty(Node* node, const LayoutProperty& property, LayoutReader& reader) {
  auto* particles = dynamic_cast<ParticleSystem*>(node);
  const std::string_view name = property.getName();
  if (!particles) return NodeLoader::applyProperty(node, property, reader);
  if (name == "file") {
    // Used to make the system.
  } else if (name == "positionType") {
    // A bad value leaves the system's setting alone, yet the property still counts as handled.
    if (auto type = positionTypeOf(property)) particles->setPositionType(*type);
  } else if (name == "autoRemoveOnFinish") {
    if (auto autoRemove = property.toBool()) particles->setAutoRemoveOnFinish(*autoRemove);
  } else {
    return NodeLoader::applyProperty(node, property, reader);
  }
  return true;
}

}  // namespace eng
