#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/GameMode.h"
#include "data/CharacterTypes.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "vantu_common/core/GameManager.h"

class ActorComponent;
class CharacterSetups;
class ObjectPool;
class KovoActorDesc;
class KovoGameDescServices;
class MusicManager;
class SFXManager;
class KovoScreen;
class KovoScriptEngine;
class SplashScreen;

// The game's hub. Start-up is spread over the frames after the splash
// screen has opened: one frame runs initMain1, the next initMain2 and hides
// the splash, the next is idle; from then on each frame clamps its time
// step, runs the base tick, advances the level clock and performs a level
// load asked for during the previous frame. Levels run in a fresh script
// state: "common.lua", then "<level>.lua", then the level's "init".
//
// The game runs paused until a level is loaded.
class KovoGameManager : public GameManager {
public:
  static constexpr float kMaxFrameTime = 1.0f / 15.0f;
  // "<name>.lua" fits 128 bytes with its terminating zero.
  static constexpr size_t kMaxLevelNameLength = 123;
  static constexpr const char* kCommonScript = "common.lua";
  static constexpr const char* kNumContinuesKey = "NumStoryModeContinues";

  // The running game manager, or null.
  static KovoGameManager* getSharedKovoGameManager();

  KovoGameManager();
  ~KovoGameManager() override;

  // The base, music, sound effects and the splash screen; the rest follows once it has opened.
  virtual bool initKovoGameManager();
  bool initMain1();
  bool initMain2();
  // Replaces the base's game layer with the "gamelayer" document.
  bool initGameLayer();
  // The six collision lists; only the player's is tested each frame.
  bool initCollisionLists();
  void initAnimationSpeed();
  void tick(float dt) override;
  void onSplashScreenShowComplete();

  // Loaded at the next frame.
  void setLevelToLoad(const std::string& name);
  // Runs the level's scripts and calls its "init" with `restarting`; a
  // level script without "init" stops the program.
  bool loadLevelScript(const std::string& name, bool restarting);
  void updateGameMode();
  void updateGameModSpeed();
  // The stat progress (0..1) of every enemy stat.
  float getEnemyRPGProgress() const;

  void playMusic(const std::string& name);

  // Loaded once per file and kept; a file that does not load stops the
  // program.
  KovoActorDesc* actorDescWithFile(const std::string& file);

  // The persistent checkpoint (the autosave) and the in-memory one; both
  // are ignored while a checkpoint is being restored.
  void setCheckpoint(const std::string& functionName);
  void setRestartCheckpoint(const std::string& functionName);
  // Restores the persistent or the in-memory snapshot, then calls the
  // checkpoint's script function with true and unpauses.
  void restoreCheckpoint(bool fromStore);
  // Continues the saved story game: the persistent snapshot, level included.
  void continueLastGame();

  virtual int getInitMainPass() const { return initMainPass_; }
  virtual void setInitMainPass(int pass) { initMainPass_ = pass; }
  virtual bool getInitMainCompeted() const { return initMainCompeted_; }
  virtual void setInitMainCompeted(bool completed) { initMainCompeted_ = completed; }
  virtual std::string getLevelScriptName() const { return levelScriptName_; }
  // Loads the level now; an empty name only clears the running one's state.
  virtual void setLevelScriptName(std::string name);
  virtual std::string getBackdropFile() const { return backdropFile_; }
  // Until the backdrop can be built every level has an empty backdrop: the
  // name is kept for checkpoints and nothing else happens.
  virtual void setBackdropFile(std::string name) { backdropFile_ = std::move(name); }
  virtual std::string getCheckpointFunction() const { return checkpointFunction_; }
  virtual void setCheckpointFunction(std::string name) { checkpointFunction_ = std::move(name); }
  virtual std::string getTriggerStates() const { return triggerStates_; }
  virtual void setTriggerStates(std::string states) { triggerStates_ = std::move(states); }
  virtual MusicManager* getMusicManager() const { return musicManager_.get(); }
  virtual void setMusicManager(MusicManager* manager);
  virtual SFXManager* getSFXManager() const { return sfxManager_.get(); }
  virtual void setSFXManager(SFXManager* manager);
  virtual eng::Node* getActorLayer() const { return actorLayer_.get(); }
  virtual void setActorLayer(eng::Node* layer) { actorLayer_ = layer; }
  virtual bool getIsRestarting() const { return isRestarting_; }
  virtual void setIsRestarting(bool restarting) { isRestarting_ = restarting; }
  virtual KovoScriptEngine* getScriptEngine() const { return scriptEngine_.get(); }
  virtual void setScriptEngine(KovoScriptEngine* engine);
  virtual SplashScreen* getSplashScreen() const;
  virtual void setSplashScreen(SplashScreen* screen);
  virtual KovoScreen* getAutosaveNoticeScreen() const;
  virtual void setAutosaveNoticeScreen(KovoScreen* screen);
  virtual CharacterSetups* getPlayerSetups() const { return playerSetups_.get(); }
  virtual void setPlayerSetups(CharacterSetups* setups);
  virtual CharacterSetups* getEnemySetups() const { return enemySetups_.get(); }
  virtual void setEnemySetups(CharacterSetups* setups);
  virtual float getTimeInLevel() const { return timeInLevel_; }
  virtual void setTimeInLevel(float seconds) { timeInLevel_ = seconds; }
  virtual std::string getLevelToLoad() const { return levelToLoad_; }
  virtual tKovoGameModeType getGameMode() const { return gameMode_; }
  virtual void setGameMode(tKovoGameModeType mode) { gameMode_ = mode; }
  virtual int getStoryDifficultyLevel() const { return storyDifficultyLevel_; }
  // Also sets the game speed.
  virtual void setStoryDifficultyLevel(int difficulty);
  // Read from and written (and flushed) to "NumStoryModeContinues".
  virtual int getNumContinues();
  virtual void setNumContinues(int continues);

  // Emitted by the collision test when the player's collider touches a trigger.
  virtual eng::Signal<ActorComponent*, ActorComponent*>& getTriggerCollisionSignal() {
    return triggerCollisionSignal_;
  }
  virtual ObjectPool* getImpactsPool() const { return impactsPool_.get(); }
  virtual eng::Signal<>& getStartLevelSignal() { return startLevelSignal_; }
  virtual eng::Signal<>& getRestartLevelSignal() { return restartLevelSignal_; }
  virtual eng::Signal<>& getQuitToTitleSignal() { return quitToTitleSignal_; }
  virtual eng::Signal<>& getStoryStartNewGameSignal() { return storyStartNewGameSignal_; }
  virtual eng::Signal<>& getStoryUseContinueSignal() { return storyUseContinueSignal_; }
  virtual eng::Signal<>& getArenaStartNewGameSignal() { return arenaStartNewGameSignal_; }

private:
  // Frames 1 to 3 after the splash has opened.
  void runStartupStage();
  void registerCheckpointValues();
  void removeCheckpointValues();
  bool initAutosaveNotice();
  bool initImpactsPool();
  // Actors higher up the floor are drawn behind those nearer the viewer.
  void sortActorsByDepth();
  void clearCollisionList(unsigned type);
  bool levelScriptHasInit() const;

  int initMainPass_ = -1;
  bool initMainCompeted_ = false;
  std::string levelScriptName_;
  std::string backdropFile_;
  std::string checkpointFunction_;
  std::string triggerStates_;
  eng::RefPtr<MusicManager> musicManager_;
  eng::RefPtr<SFXManager> sfxManager_;
  std::unordered_map<std::string, eng::RefPtr<KovoActorDesc>> actorDescMap_;
  eng::RefPtr<eng::Node> actorLayer_;
  bool isRestarting_ = false;
  eng::RefPtr<KovoScriptEngine> scriptEngine_;
  eng::RefPtr<SplashScreen> splashScreen_;
  eng::RefPtr<KovoScreen> autosaveNoticeScreen_;
  eng::RefPtr<CharacterSetups> playerSetups_;
  eng::RefPtr<CharacterSetups> enemySetups_;
  float timeInLevel_ = 0;
  std::string levelToLoad_;
  tKovoGameModeType gameMode_ = kKovoGameMode_Story;
  int storyDifficultyLevel_ = kDifficulty_Easy;
  int numContinues_ = 0;
  std::unique_ptr<KovoGameDescServices> descServices_;
  eng::RefPtr<ObjectPool> impactsPool_;

  eng::Signal<ActorComponent*, ActorComponent*> triggerCollisionSignal_;
  eng::Signal<> startLevelSignal_;
  eng::Signal<> restartLevelSignal_;
  eng::Signal<> quitToTitleSignal_;
  eng::Signal<> storyStartNewGameSignal_;
  eng::Signal<> storyUseContinueSignal_;
  eng::Signal<> arenaStartNewGameSignal_;
};
