/*
 * Maps kind names to the loader objects that build nodes of that kind. A library starts empty, and
 * newDefaultNodeLoaderLibrary fills it by sending one fresh loader per built-in kind through
 * registerNodeLoader, the same path that custom kinds take. Lookups then read the one shared map,
 * so a registration made later affects the next lookup.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/layout/LabelBMFontLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuItemLabelLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteBatchNodeLoader.h"
#include "engine/layout/SpriteLoader.h"
#include "engine/layout/SubDocumentLoader.h"

namespace eng {

// The caller gets no ownership: whoever wants to keep the library past the autorelease must retain
// it.
NodeLoaderLibrary* NodeLoaderLibrary::library() {
  auto* library = new NodeLoaderLibrary();
  library->autorelease();
  return library;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
  NodeLoaderLibrary* library = NodeLoaderLibrary::library();
  library->registerDefaultNodeLoaders();
  return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
  // The reference made here lasts only until the end of the statement; the RefPtr stored in the
  // map is what keeps the loader alive.
  registerNodeLoader("Node", makeRef<NodeLoader>());
  registerNodeLoader("Layer", makeRef<LayerLoader>());
  registerNodeLoader("LayerColor", makeRef<LayerColorLoader>());
  registerNodeLoader("Sprite", makeRef<SpriteLoader>());
  registerNodeLoader("SpriteBatchNode", makeRef<SpriteBatchNodeLoader>());
  registerNodeLoader("LabelBMFont", makeRef<LabelBMFontLoader>());
  registerNodeLoader("Scale9Sprite", makeRef<Scale9SpriteLoader>());
  registerNodeLoader("Menu", makeRef<MenuLoader>());
  registerNodeLoader("MenuItemImage", makeRef<MenuItemImageLoader>());
  registerNodeLoader("MenuItemLabel", makeRef<MenuItemLabelLoader>());
  registerNodeLoader("ParticleSystem", makeRef<ParticleSystemLoader>());
  registerNodeLoader("ScrollView", makeRef<ScrollViewLoader>());
  registerNodeLoader("SubDocument", makeRef<SubDocumentLoader>());
}

// A null loader is ignored, so it does not clear a kind; unregisterNodeLoader does that.
void NodeLoaderLibrary::registerNodeLoader(const std::string& kind, NodeLoader* loader) {
  if (loader) loaders_[kind] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& kind) { loaders_.erase(kind); }

// The returned pointer is borrowed. Replacing or unregistering the kind drops the library's
// reference to it.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& kind) const {
  auto it = loaders_.find(kind);
  return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace eng
