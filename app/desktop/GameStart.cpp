#include "app/desktop/GameStart.h"

#include "core/KovoGameManager.h"
#include "core/RootLayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace kovo {

eng::Scene* GameStart::firstScene() {
  eng::Scene* scene = RootLayer::scene();
  KovoGameManager* manager = KovoGameManager::getSharedKovoGameManager();
  if (manager) manager->setShowCollisionBoxes(debugBoxes_);
  if (manager && !level_.empty())
    manager->getInitialLoadCompleteSignal().connect(this, &GameStart::onInitialLoadComplete);
  return scene;
}

void GameStart::onInitialLoadComplete() {
  KovoGameManager* manager = KovoGameManager::getSharedKovoGameManager();
  if (!manager) return;
  KOVO_LOG("Starting level '%s' from the command line", level_.c_str());
  manager->setLevelToLoad(level_);
}

}  // namespace kovo
