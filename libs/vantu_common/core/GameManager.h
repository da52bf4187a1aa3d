#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/scene/Scene.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/restart/RestartManager.h"

class DebugDraw;
class HighScoreManager;
class OnlineManager;
class TouchInput;

// The process-wide scene every game of this kind runs in: design-size
// scaling, the game layer the world is drawn under, the frame tick with a
// game-speed factor, the pause flags, the shared managers and the signals
// the rest of the game hears frames, pauses and application state through.
//
// The tick signal fires every frame with the real time step, paused or
// not; the game tick signal only while neither paused nor temporarily
// paused, with the time step times the game-speed factor.
class GameManager : public eng::Scene {
public:
  // The single instance, or null before one is constructed.
  static GameManager* getInstance();

  // Constructing a second instance stops the program.
  GameManager();
  ~GameManager() override;

  bool init() override;
  // Scheduled by init at the engine's frame interval.
  virtual void tick(float dt);
  virtual void applicationDidEnterBackground();
  virtual void applicationWillEnterForeground();

  virtual const eng::Size& getDesignSize() const { return designSize_; }
  virtual void setDesignSize(const eng::Size& size) { designSize_ = size; }
  virtual float getDesignScale() const { return designScale_; }
  virtual void setDesignScale(float scale) { designScale_ = scale; }
  virtual float getGameScale() const { return gameScale_; }
  virtual void setGameScale(float scale) { gameScale_ = scale; }
  // The root of the game world; owned.
  virtual eng::Node* getGameLayer() const { return gameLayer_.get(); }
  virtual void setGameLayer(eng::Node* layer) { gameLayer_ = layer; }
  virtual float getGameSpeedMod() const { return gameSpeedMod_; }
  virtual void setGameSpeedMod(float factor) { gameSpeedMod_ = factor; }
  virtual bool getPaused() const { return paused_; }
  // Emits the pause-toggle signal with the value, also when it did not change.
  virtual void setPaused(bool paused);
  virtual bool getTempPaused() const { return tempPaused_; }
  virtual void setTempPaused(bool tempPaused) { tempPaused_ = tempPaused; }
  virtual TouchInput* getTouchInput() const { return touchInput_; }
  virtual void setTouchInput(TouchInput* touchInput) { touchInput_ = touchInput; }
  // A slot nothing fills.
  virtual eng::Ref* getPersistenceManager() const { return persistenceManager_.get(); }
  virtual void setPersistenceManager(eng::Ref* manager) { persistenceManager_ = manager; }
  virtual HighScoreManager* getHighScoreManager() const { return highScoreManager_; }
  virtual void setHighScoreManager(HighScoreManager* manager) { highScoreManager_ = manager; }
  // Owned.
  virtual CollisionManager* getCollisionManager() const { return collisionManager_.get(); }
  virtual void setCollisionManager(CollisionManager* manager) { collisionManager_ = manager; }
  // Owned.
  virtual RestartManager* getRestartManager() const { return restartManager_.get(); }
  virtual void setRestartManager(RestartManager* manager) { restartManager_ = manager; }
  virtual OnlineManager* getOnlineManager() const { return onlineManager_; }
  virtual void setOnlineManager(OnlineManager* manager) { onlineManager_ = manager; }
  // A slot for an optional tuning menu; owned.
  virtual eng::Ref* getTweaks() const { return tweaks_.get(); }
  virtual void setTweaks(eng::Ref* tweaks) { tweaks_ = tweaks; }
  // A child of this scene, above everything else.
  virtual DebugDraw* getDebugDraw() const { return debugDraw_; }
  virtual void setDebugDraw(DebugDraw* debugDraw) { debugDraw_ = debugDraw; }
  virtual bool getShowCollisionBoxes() const { return showCollisionBoxes_; }
  virtual void setShowCollisionBoxes(bool show) { showCollisionBoxes_ = show; }
  // Mirrored into the engine's frame statistics every tick.
  virtual bool getDisplayFPS() const { return displayFPS_; }
  virtual void setDisplayFPS(bool display) { displayFPS_ = display; }

  virtual eng::Signal<float>& getTickSignal() { return tickSignal_; }
  virtual eng::Signal<float>& getGameTickSignal() { return gameTickSignal_; }
  // Emitted once by the game when its start-up is finished.
  virtual eng::Signal<>& getInitialLoadCompleteSignal() { return initialLoadCompleteSignal_; }
  virtual eng::Signal<bool>& getPauseToggleSignal() { return pauseToggleSignal_; }
  virtual eng::Signal<>& getApplicationDidEnterBackground() { return didEnterBackgroundSignal_; }
  virtual eng::Signal<>& getApplicationWillEnterForeground() { return willEnterForegroundSignal_; }
  virtual eng::Signal<bool>& getIsGameLayerVisibleChangedSignal() { return gameLayerVisibleChangedSignal_; }

  // Shows or hides the game layer, then emits the game-layer-visible signal.
  void setIsGameLayerVisible(bool visible);
  // Codes of eng::Platform::Type.
  bool isPlatformType(int type) const;

  // From the engine's window size: a provisional design size by platform
  // gives designScale; the design size is always 480 x 320 and gameScale
  // fits it into the window.
  void initDesignScale();

private:
  eng::Size provisionalDesignSize(const eng::Size& window) const;

  eng::Size designSize_;
  float designScale_ = 1;
  float gameScale_ = 1;
  eng::RefPtr<eng::Node> gameLayer_;
  float gameSpeedMod_ = 1;
  bool paused_ = false;
  bool tempPaused_ = false;
  TouchInput* touchInput_ = nullptr;
  eng::RefPtr<eng::Ref> persistenceManager_;
  HighScoreManager* highScoreManager_ = nullptr;
  eng::RefPtr<CollisionManager> collisionManager_;
  eng::RefPtr<RestartManager> restartManager_;
  OnlineManager* onlineManager_ = nullptr;
  eng::RefPtr<eng::Ref> tweaks_;
  DebugDraw* debugDraw_ = nullptr;
  bool showCollisionBoxes_ = false;
  bool displayFPS_ = false;

  eng::Signal<float> tickSignal_;
  eng::Signal<float> gameTickSignal_;
  eng::Signal<> initialLoadCompleteSignal_;
  eng::Signal<bool> pauseToggleSignal_;
  eng::Signal<> didEnterBackgroundSignal_;
  eng::Signal<> willEnterForegroundSignal_;
  eng::Signal<bool> gameLayerVisibleChangedSignal_;
};
