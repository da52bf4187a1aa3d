#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "vantu_common/core/GameManager.h"

// A game manager with a game layer, without the rest of its start-up, and
// the shipped assets.
class EffectsTest : public testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.removeAllSearchRoots();
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    gameManager->setGameLayer(eng::Layer::create());
  }
  void TearDown() override {
    eng::AutoreleasePool::getInstance().drain();
    gameManager = nullptr;
  }

  // One unpaused frame of game time.
  void gameTick(float dt) { gameManager->getGameTickSignal().emit(dt); }
  eng::Node* gameLayer() { return gameManager->getGameLayer(); }

  eng::RefPtr<GameManager> gameManager = eng::RefPtr<GameManager>::adopt(new GameManager());
};
