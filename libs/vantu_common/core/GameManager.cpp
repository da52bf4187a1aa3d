/*
 * Sets up the game scene and drives its frame. init derives the scales from the window and creates
 * the game layer, collision manager, restart manager and debug drawing where they are not yet
 * present, then schedules tick. tick emits the signals that run the game and afterwards tests
 * collisions.
 */
#include "vantu_common/core/GameManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "vantu_common/debug/DebugDraw.h"

namespace {

// Not an owning reference: the constructor sets it and the destructor clears it.
GameManager* gpInstance = nullptr;

constexpr eng::Size kDesignSize{480, 320};
constexpr int kDebugDrawZOrder = 100;

eng::Size scaled(const eng::Size& size, float divisor) { return {size.width / divisor, size.height / divisor}; }

// Android screens map to a provisional design size by width bands.
eng::Size androidDesignSize(const eng::Size& window) {
  // A width of 1280 falls in the 921 band and is halved, so 1280 x 720 gives 640 x 360.
  const int width = static_cast<int>(window.width);
  if (width >= 1920) return scaled(window, 3);
  if (width >= 1281) return scaled(window, 2.5f);
  if (width >= 921) return scaled(window, 2);
  if (width >= 481) return scaled(window, 1.5f);
  return window;
}

}  // namespace

GameManager* GameManager::getInstance() { return gpInstance; }

GameManager::GameManager() {
  // One manager may exist at a time; the old one must be destroyed before another is constructed.
  KOVO_ASSERT(gpInstance == NULL);
  gpInstance = this;
}

GameManager::~GameManager() {
  if (gpInstance == this) gpInstance = nullptr;
}

bool GameManager::init() {
  if (!eng::Scene::init()) return false;
  initDesignScale();
  // Scripts may call init again: keep the world and the registered checkpoint values.
  if (!gameLayer_) {
    eng::Layer* layer = eng::Layer::create();
    if (!layer) return false;
    setGameLayer(layer);
    addChild(layer);
  }
  if (!collisionManager_) {
    CollisionManager* collisionManager = CollisionManager::create(this);
    if (!collisionManager) return false;
    setCollisionManager(collisionManager);
  }
  if (!restartManager_) {
    RestartManager* restartManager = RestartManager::create();
    if (!restartManager) return false;
    setRestartManager(restartManager);
  }
  if (!debugDraw_) {
    DebugDraw* debugDraw = DebugDraw::create();
    if (!debugDraw) return false;
    setDebugDraw(debugDraw);
    addChild(debugDraw, kDebugDrawZOrder);
  }
  schedule(&GameManager::tick, static_cast<float>(eng::Director::getInstance()->getAnimationInterval()));
  // Calling init again therefore also resets the game speed.
  setGameSpeedMod(1.0f);
  return true;
}

void GameManager::tick(float dt) {
  eng::Director::getInstance()->setDisplayStats(displayFPS_);
  // Emitted even while paused. The pause flags are read afterwards, so a handler that pauses here
  // already stops this frame's game tick.
  tickSignal_.emit(dt);
  if (paused_ || tempPaused_) return;
  gameTickSignal_.emit(dt * gameSpeedMod_);
  // Runs after the game tick, so the test sees the positions its handlers have just set.
  if (collisionManager_) collisionManager_->tick(dt);
}

void GameManager::applicationDidEnterBackground() { didEnterBackgroundSignal_.emit(); }

void GameManager::applicationWillEnterForeground() { willEnterForegroundSignal_.emit(); }

void GameManager::setPaused(bool paused) {
  // Set before the signal, so handlers read the new state. The signal goes out even when the value
  // is unchanged.
  paused_ = paused;
  pauseToggleSignal_.emit(paused);
}

void GameManager::setIsGameLayerVisible(bool visible) {
  if (gameLayer_) gameLayer_->setVisible(visible);
  gameLayerVisibleChangedSignal_.emit(visible);
}

bool GameManager::isPlatformType(int type) const { return eng::Platform::isPlatformType(type); }

eng::Size GameManager::provisionalDesignSize(const eng::Size& window) const {
  if (isPlatformType(eng::Platform::kIPhone))
    return static_cast<int>(window.width) > 480 ? scaled(window, 2) : window;
  if (isPlatformType(eng::Platform::kIPad)) return {512, 384};
  if (isPlatformType(eng::Platform::kAndroid)) return androidDesignSize(window);
  return window;
}

void GameManager::initDesignScale() {
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  setDesignSize(kDesignSize);
  if (window.width <= 0 || window.height <= 0) {
    // No window yet: unit scales rather than infinities in every layout.
    KOVO_LOG("GameManager - window size %.0f x %.0f is empty; design scale 1", window.width, window.height);
    setDesignScale(1);
    setGameScale(1);
    return;
  }
  const eng::Size provisional = provisionalDesignSize(window);
  // The smaller ratio lets the whole design area fit. An Android window of 1280 x 720 has the
  // provisional size 640 x 360 and so design scale 2.
  setDesignScale(std::min(window.width / provisional.width, window.height / provisional.height));
  // Measured against the fixed 480 x 320 instead: the same window gives min(2.67, 2.25) = 2.25.
  setGameScale(std::min(window.width / kDesignSize.width, window.height / kDesignSize.height));
}
