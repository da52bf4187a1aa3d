#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/NodeLoader.h"

namespace eng {

// The node kinds a reader knows: kind name -> loader.
class NodeLoaderLibrary : public Ref {
public:
  // A new, empty, autoreleased library.
  static NodeLoaderLibrary* library();
  // A new autoreleased library holding the engine's kinds.
  static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();

  // "Node", "Layer", "LayerColor", "Sprite", "SpriteBatchNode", "LabelBMFont",
  // "Scale9Sprite", "Menu", "MenuItemImage", "MenuItemLabel", "ParticleSystem",
  // "ScrollView" and "SubDocument".
  void registerDefaultNodeLoaders();
  // Replaces a loader already registered under the name.
  void registerNodeLoader(const std::string& kind, NodeLoader* loader);
  void unregisterNodeLoader(const std::string& kind);
  // Null when the kind is not registered.
  NodeLoader* getNodeLoader(const std::string& kind) const;
  size_t getNodeLoaderCount() const { return loaders_.size(); }

protected:
  NodeLoaderLibrary() = default;

private:
  std::map<std::string, RefPtr<NodeLoader>, std::less<>> loaders_;
};

}  // namespace eng
