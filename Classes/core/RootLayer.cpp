#include "core/RootLayer.h"

#include "core/KovoGameManager.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

eng::Scene* RootLayer::scene() {
  eng::Scene* scene = eng::Scene::create();
  if (RootLayer* layer = RootLayer::create()) scene->addChild(layer);
  return scene;
}

RootLayer* RootLayer::create() {
  auto* layer = new RootLayer();
  return autoreleasedIfInitialised(layer, layer->init());
}

bool RootLayer::init() {
  if (!eng::Layer::init()) return false;
  auto gameManager = eng::RefPtr<KovoGameManager>::adopt(new KovoGameManager());
  // A failed start-up leaves the game manager showing what it could; there is nothing better to run.
  gameManager->initKovoGameManager();
  addChild(gameManager.get());
  return true;
}
