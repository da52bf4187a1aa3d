/*
 * Hands back the root layer's scene at once, but holds the command line's level or saved game
 * until the game manager signals that its initial load is complete, so the choice takes effect in
 * two steps.
 */
#include "app/desktop/GameStart.h"

#include "core/KovoGameManager.h"
#include "core/RootLayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace kovo {

eng::Scene* GameStart::firstScene() {
  eng::Scene* scene = RootLayer::scene();
  KovoGameManager* manager = KovoGameManager::getSharedKovoGameManager();
  if (manager) manager->setShowCollisionBoxes(options_.debugBoxes);
  if (manager && (!options_.level.empty() || options_.continueGame))
    manager->getInitialLoadCompleteSignal().connect(this, &GameStart::onInitialLoadComplete);
  return scene;
}

void GameStart::onInitialLoadComplete() {
  KovoGameManager* manager = KovoGameManager::getSharedKovoGameManager();
  if (!manager) return;
  // Continuing wins when a level was named as well.
  if (options_.continueGame) {
    KOVO_LOG("Continuing the saved game from the command line");
    manager->continueLastGame();
    return;
  }
  KOVO_LOG("Starting level '%s' from the command line", options_.level.c_str());
  manager->setLevelToLoad(options_.level);
}

}  // namespace kovo
