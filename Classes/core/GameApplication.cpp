/*
 * Starts the director on the root scene at 60 frames a second, then pauses and resumes it with the
 * application.
 */
#include "core/GameApplication.h"

#include "core/RootLayer.h"
#include "engine/scene/Director.h"
#include "vantu_common/core/GameManager.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
  eng::Director* director = eng::Director::getInstance();
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameInterval);
  director->runWithScene(RootLayer::scene());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  eng::Director::getInstance()->pause();
  // A null instance is skipped, so the hook also works while no game manager exists.
  if (GameManager* gameManager = GameManager::getInstance()) gameManager->applicationDidEnterBackground();
}

void GameApplication::applicationWillEnterForeground() {
  eng::Director::getInstance()->resume();
  if (GameManager* gameManager = GameManager::getInstance()) gameManager->applicationWillEnterForeground();
}
