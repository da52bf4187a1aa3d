/*
 * Drives start-up, level loading and checkpoints on top of the base manager. Once the splash
 * screen has shown, tick works through the start-up passes and after that advances the game, the
 * depth order and the level time. A level request is held as a name until the end of a tick, then
 * goes through setLevelScriptName to a new script engine, the common script, the level's script
 * and its init function. The level script's name is also a checkpoint value, so restoring it takes
 * the same path. Mode and difficulty together set the game speed and the enemies' progress.
 */
#include "core/KovoGameManager.h"

#include <algorithm>

#include "actors/CollisionType.h"
#include "actors/KovoActor.h"
#include "core/KovoGameDescServices.h"
#include "data/CharacterSetups.h"
#include "data/KovoActorDesc.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "progress/MusicManager.h"
#include "progress/SFXManager.h"
#include "screens/KovoScreen.h"
#include "screens/SplashScreen.h"
#include "effects/KovoImpact.h"
#include "scripting/KovoScriptEngine.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/pool/ObjectPool.h"
#include "vantu_common/restart/RestartManager.h"

namespace {

constexpr int kSplashScreenZOrder = 10;
constexpr int kScreenZOrder = 1;
constexpr int kStartupStages = 3;
constexpr int kImpactPoolSize = 10;

// The collision lists, in creation order.
struct CollisionListSpec {
  const char* name;
  tCollisionType type;
};
constexpr CollisionListSpec kCollisionLists[] = {
    {"player", kCollisionType_Player}, {"enemy", kCollisionType_Enemy},       {"sign", kCollisionType_Sign},
    {"backdrop", kCollisionType_Backdrop}, {"bounds", kCollisionType_Bounds}, {"trigger", kCollisionType_Trigger},
};

// The checkpoint values the game manager owns, in registration order.
constexpr const char* kLevelScriptKey = "levelScript";
constexpr const char* kBackdropFileKey = "backdropFile";
constexpr const char* kCheckpointFunctionKey = "checkpointFunction";
constexpr const char* kTriggerStatesKey = "triggerStates";
constexpr const char* kTimeInLevelKey = "timeInLevel";
constexpr const char* kStoryDifficultyLevelKey = "storyDifficultyLevel";

// Story speed and enemy stat progress by difficulty; other values play as easy.
struct DifficultyTuning {
  float storySpeed;
  float enemyProgress;
};
constexpr DifficultyTuning kDifficultyTunings[] = {
    {1.0f, 0.0f},    // kDifficulty_Easy
    {1.075f, 0.5f},  // kDifficulty_Normal
    {1.15f, 1.0f},   // kDifficulty_Hard
};

const DifficultyTuning& tuningFor(int difficulty) {
  // The difficulty is used as an index and can come from a restored checkpoint, so it is checked
  // before the table is read.
  const bool known = difficulty >= kDifficulty_Easy && difficulty <= kDifficulty_Hard;
  return kDifficultyTunings[known ? difficulty : kDifficulty_Easy];
}

}  // namespace

KovoGameManager* KovoGameManager::getSharedKovoGameManager() {
  // Null when there is no instance yet or it is of another class.
  return dynamic_cast<KovoGameManager*>(GameManager::getInstance());
}

// The services just store the reference, so handing out this object during its own construction is
// harmless as long as nothing is asked of them yet.
KovoGameManager::KovoGameManager() : descServices_(std::make_unique<KovoGameDescServices>(*this)) {
  KovoDescServices::setShared(descServices_.get());
  // Nobody listens yet, so this is the plain store the game starts with.
  setPaused(true);
}

KovoGameManager::~KovoGameManager() {
  removeCheckpointValues();
  // Actors find the pool through KovoActor; it must not outlive this manager there.
  if (impactsPool_ && KovoActor::getImpactsPool() == impactsPool_.get()) KovoActor::setImpactsPool(nullptr);
  // Withdrawn if they are still this manager's own; services set by another one stay in place.
  if (&KovoDescServices::getShared() == descServices_.get()) KovoDescServices::setShared(nullptr);
}

bool KovoGameManager::initKovoGameManager() {
  if (!GameManager::init()) return false;
  auto music = eng::RefPtr<MusicManager>::adopt(new MusicManager());
  if (!music->init(&quitToTitleSignal_)) return false;
  setMusicManager(music);
  auto sfx = eng::RefPtr<SFXManager>::adopt(new SFXManager());
  if (!sfx->init()) return false;
  setSFXManager(sfx);
  SplashScreen* splash = SplashScreen::create();
  if (!splash) {
    KOVO_LOG("Error screating splash screen");
    return false;
  }
  setSplashScreen(splash);
  // Order 10 puts the splash above the game layer at 0 and the autosave notice at 1, so it covers
  // them while start-up runs.
  addChild(splash, kSplashScreenZOrder);
  splash->show();
  splash->getShowCompleteSignal().connect(this, &KovoGameManager::onSplashScreenShowComplete);
  return true;
}

// The first start-up stage. The actor layer hangs in the game layer, so that one has to be made
// first. A step that fails ends the stage and leaves the later ones undone.
bool KovoGameManager::initMain1() {
  registerCheckpointValues();
  if (!initGameLayer()) return false;
  setScriptEngine(eng::RefPtr<KovoScriptEngine>::adopt(new KovoScriptEngine()));
  setPlayerSetups(CharacterSetups::create("character-setup-player.csv"));
  setEnemySetups(CharacterSetups::create("character-setup-enemy.csv"));
  if (!initCollisionLists()) return false;
  setActorLayer(eng::Node::create());
  getGameLayer()->addChild(actorLayer_, 0);
  if (!initAutosaveNotice()) return false;
  if (!initImpactsPool()) return false;
  // Hidden until setLevelScriptName shows the layer for a level.
  setIsGameLayerVisible(false);
  return true;
}

bool KovoGameManager::initMain2() {
  KOVO_LOG("KovoGameManager - no title screen in this build: title screen skipped");
  // Nothing is loaded here: the stage marks start-up as complete and tells those waiting for the
  // initial load.
  initMainCompeted_ = true;
  getInitialLoadCompleteSignal().emit();
  return true;
}

bool KovoGameManager::initGameLayer() {
  eng::Node* layer = KovoScreen::createLayout("gamelayer");
  if (!layer) return false;
  // The old layer goes after the new layout exists, so a failed load leaves the old one in place.
  if (eng::Node* initial = getGameLayer()) removeChild(initial, true);
  setGameLayer(layer);
  addChild(layer, 0);
  return true;
}

bool KovoGameManager::initCollisionLists() {
  CollisionManager* manager = getCollisionManager();
  if (!manager) return false;
  for (const CollisionListSpec& spec : kCollisionLists) {
    CollisionList* list = CollisionList::create(spec.name, spec.type);
    if (!list) return false;
    // The player is the only list tested each frame: against walls, scenery and triggers.
    if (spec.type == kCollisionType_Player &&
        !(list->addCollider(kCollisionType_Bounds, true, nullptr) &&
          list->addCollider(kCollisionType_Backdrop, true, nullptr) &&
          list->addCollider(kCollisionType_Trigger, false, &triggerCollisionSignal_)))
      return false;
    // A list joins the manager once its colliders are set, so a player list without all three is
    // not registered.
    manager->addCollisionList(list);
  }
  return true;
}

bool KovoGameManager::initImpactsPool() {
  impactsPool_ = KovoImpact::createPool(kImpactPoolSize);
  if (!impactsPool_) return false;
  // Actors get a plain pointer while impactsPool_ holds the pool, which is why the destructor has
  // to withdraw it.
  KovoActor::setImpactsPool(impactsPool_.get());
  return true;
}

void KovoGameManager::sortActorsByDepth() {
  if (CollisionManager* manager = getCollisionManager())
    manager->sortOwnersByDepth({kCollisionType_Enemy, kCollisionType_Player, kCollisionType_Sign});
}

void KovoGameManager::clearCollisionList(unsigned type) {
  CollisionManager* manager = getCollisionManager();
  if (CollisionList* list = manager ? manager->getCollisionList(type) : nullptr) list->clear();
}

bool KovoGameManager::initAutosaveNotice() {
  KovoScreen* notice = KovoScreen::createWithLayoutFile("autosave-notice");
  if (!notice) return false;
  notice->setVisible(false);
  setAutosaveNoticeScreen(notice);
  addChild(notice, kScreenZOrder);
  return true;
}

void KovoGameManager::initAnimationSpeed() { eng::Director::getInstance()->setAnimationInterval(1.0 / 60.0); }

void KovoGameManager::registerCheckpointValues() {
  RestartManager* restart = getRestartManager();
  // The level script's setter loads the level and zeroes timeInLevel_, so a time restored before
  // it would be lost. Keep it ahead of the other values.
  restart->addRestartDelegate(kLevelScriptKey, this, &KovoGameManager::getLevelScriptName,
                              &KovoGameManager::setLevelScriptName);
  restart->addRestartDelegate(kBackdropFileKey, this, &KovoGameManager::getBackdropFile,
                              &KovoGameManager::setBackdropFile);
  restart->addRestartDelegate(kCheckpointFunctionKey, this, &KovoGameManager::getCheckpointFunction,
                              &KovoGameManager::setCheckpointFunction);
  restart->addRestartDelegate(kTriggerStatesKey, this, &KovoGameManager::getTriggerStates,
                              &KovoGameManager::setTriggerStates);
  restart->addRestartDelegate(kTimeInLevelKey, this, &KovoGameManager::getTimeInLevel,
                              &KovoGameManager::setTimeInLevel);
  restart->addRestartDelegate(kStoryDifficultyLevelKey, this, &KovoGameManager::getStoryDifficultyLevel,
                              &KovoGameManager::setStoryDifficultyLevel);
}

void KovoGameManager::removeCheckpointValues() {
  RestartManager* restart = getRestartManager();
  if (!restart) return;
  // All six: a value left behind would call into this object after it is gone.
  for (const char* key : {kLevelScriptKey, kBackdropFileKey, kCheckpointFunctionKey, kTriggerStatesKey,
                          kTimeInLevelKey, kStoryDifficultyLevelKey})
    restart->removeRestartDelegate(key);
}

void KovoGameManager::onSplashScreenShowComplete() {
  // The next frame counts as zero time, so the time spent so far does not reach the first step.
  eng::Director::getInstance()->setNextDeltaTimeZero(true);
  // Opens the gate in tick, which does nothing while this is negative.
  initMainPass_ = 0;
}

void KovoGameManager::tick(float dt) {
  if (initMainPass_ < 0) return;
  // One pass per tick, so frames can be drawn between the stages. The game itself first advances
  // on the tick after the third pass.
  if (initMainPass_ < kStartupStages) {
    runStartupStage();
    return;
  }
  // A long frame is cut to the limit: the game slows down instead of taking one large step, and
  // the level time counts the cut value as well.
  dt = std::min(dt, kMaxFrameTime);
  GameManager::tick(dt);
  // Sorted after the base tick, so the order follows the positions that tick leaves behind.
  sortActorsByDepth();
  timeInLevel_ += dt;
  // Loading replaces the script engine and clears the enemy list, so it waits until the base tick
  // is through with both.
  if (!levelToLoad_.empty()) {
    // Taken first, so a level that asks for another while loading keeps the request.
    std::string name = std::move(levelToLoad_);
    // A moved-from string has no guaranteed content; without the clear, the same request could be
    // taken again.
    levelToLoad_.clear();
    setLevelScriptName(std::move(name));
  }
}

void KovoGameManager::runStartupStage() {
  // Counted up first, so the passes are 1, 2 and 3; the third has no work. A failed stage is
  // logged and the passes go on.
  ++initMainPass_;
  if (initMainPass_ == 1) {
    KOVO_LOG("KovoGameManager - start-up stage 1: %s", initMain1() ? "done" : "failed");
  } else if (initMainPass_ == 2) {
    KOVO_LOG("KovoGameManager - start-up stage 2: %s", initMain2() ? "done" : "failed");
    if (splashScreen_) splashScreen_->hide();
  }
}

// A second request before the load replaces the first, and an empty name cancels it.
void KovoGameManager::setLevelToLoad(const std::string& name) { levelToLoad_ = name; }

void KovoGameManager::setLevelScriptName(std::string name) {
  // Impacts of the level being left are switched off before anything new is loaded.
  KovoImpact::deactivateAll(impactsPool_.get());
  levelScriptName_ = std::move(name);
  // The mode is set before the script runs, so enemies made while loading get the progress that
  // belongs to the new level.
  updateGameMode();
  // An empty name ends here: the name is forgotten and the mode falls back to story, but no script
  // is loaded and the pause state stays as it was.
  if (levelScriptName_.empty()) return;
  loadLevelScript(levelScriptName_, isRestarting_);
  if (eng::Node* layer = getGameLayer()) layer->setVisible(true);
  setPaused(false);
  setTempPaused(false);
  updateGameModSpeed();
  startLevelSignal_.emit();
  // Zeroed after the start signal, so time spent loading or in its listeners is not counted.
  timeInLevel_ = 0;
}

bool KovoGameManager::loadLevelScript(const std::string& name, bool restarting) {
  clearCollisionList(kCollisionType_Enemy);
  // On a restart the function's name is kept, because restoreCheckpoint calls it once the level is
  // loaded.
  if (!restarting) checkpointFunction_.clear();
  // Each level gets a new engine, so script globals of the last one do not carry over. The common
  // script runs first and its definitions are there for the level's own.
  setScriptEngine(eng::RefPtr<KovoScriptEngine>::adopt(new KovoScriptEngine()));
  if (!scriptEngine_->loadAndExecuteScriptFile(kCommonScript)) {
    KOVO_LOG("ERROR: Unable to execute common level script!");
    return false;
  }
  const std::string file = name + ".lua";
  if (name.size() > kMaxLevelNameLength || !scriptEngine_->loadAndExecuteScriptFile(file)) {
    KOVO_LOG("ERROR: Unable to execute level script %s", file.c_str());
    return false;
  }
  const bool levelHasInit = levelScriptHasInit();
  KOVO_ASSERT(levelHasInit);
  // The script is told whether this is a restart, so its init can tell a fresh start from a
  // restored one.
  scriptEngine_->callFunction("init", restarting);
  return true;
}

bool KovoGameManager::levelScriptHasInit() const {
  // The reference serves just to see whether the function exists. It is given back at once, and
  // the number is compared afterwards.
  const int ref = scriptEngine_->createRef("init");
  scriptEngine_->releaseRef(ref);
  return ref != KOVOSCRIPTREF_NULL;
}

void KovoGameManager::updateGameMode() {
  // A case-sensitive search anywhere in the name: "arena_2" is arena, while "Arena" or an empty
  // name counts as story.
  gameMode_ = levelScriptName_.find("arena") != std::string::npos ? kKovoGameMode_Arena : kKovoGameMode_Story;
}

void KovoGameManager::updateGameModSpeed() {
  // Hard story play runs at 1.15; arena stays at 1.0 whatever the difficulty.
  setGameSpeedMod(gameMode_ == kKovoGameMode_Story ? tuningFor(storyDifficultyLevel_).storySpeed : 1.0f);
}

float KovoGameManager::getEnemyRPGProgress() const {
  // Arena enemies get a fixed 0.5, the same as normal story difficulty.
  return gameMode_ == kKovoGameMode_Arena ? 0.5f : tuningFor(storyDifficultyLevel_).enemyProgress;
}

KovoActorDesc* KovoGameManager::actorDescWithFile(const std::string& file) {
  // A file is read once and its descriptor shared by later requests. The map owns it, so the
  // returned pointer lasts as long as the entry.
  if (auto found = actorDescMap_.find(file); found != actorDescMap_.end()) return found->second.get();
  auto desc = eng::RefPtr<KovoActorDesc>::adopt(new KovoActorDesc());
  const bool descriptorLoaded = desc->initWithFile(file);
  if (!descriptorLoaded) KOVO_LOG("Unable to load actor descriptor %s!\n", file.c_str());
  KOVO_ASSERT(descriptorLoaded);
  return actorDescMap_.emplace(file, desc).first->second.get();
}

void KovoGameManager::setCheckpoint(const std::string& functionName) {
  // Scripts run again during a restore and can reach this call; ignoring it keeps them from
  // overwriting the checkpoint being restored.
  if (isRestarting_) return;
  setCheckpointFunction(functionName);
  getRestartManager()->saveCheckpointToUserDefault();
  // Cleared once stored, whereas setRestartCheckpoint leaves the name set.
  checkpointFunction_.clear();
}

void KovoGameManager::setRestartCheckpoint(const std::string& functionName) {
  if (isRestarting_) return;
  setCheckpointFunction(functionName);
  getRestartManager()->saveCheckpoint();
}

void KovoGameManager::restoreCheckpoint(bool fromStore) {
  // Set before loading, since loading can run the level script: the flag makes it keep the
  // checkpoint function and ignores new checkpoints until the restore is over.
  isRestarting_ = true;
  RestartManager* restart = getRestartManager();
  if (fromStore)
    restart->loadCheckpointFromUserDefault();
  else
    restart->loadCheckpoint();
  // Called after the values are back, so the function finds the level loaded. With no name set,
  // the level stays as its init left it.
  if (!checkpointFunction_.empty() && scriptEngine_) {
    KOVO_LOG("Restoring checkpoint via Lua function '%s'", checkpointFunction_.c_str());
    scriptEngine_->callFunction(checkpointFunction_, true);
  }
  isRestarting_ = false;
  setPaused(false);
}

void KovoGameManager::continueLastGame() { restoreCheckpoint(true); }

void KovoGameManager::playMusic(const std::string& name) {
  if (musicManager_) musicManager_->play(name);
}

void KovoGameManager::setMusicManager(MusicManager* manager) { musicManager_ = manager; }

void KovoGameManager::setSFXManager(SFXManager* manager) { sfxManager_ = manager; }

void KovoGameManager::setScriptEngine(KovoScriptEngine* engine) { scriptEngine_ = engine; }

SplashScreen* KovoGameManager::getSplashScreen() const { return splashScreen_.get(); }

void KovoGameManager::setSplashScreen(SplashScreen* screen) { splashScreen_ = screen; }

KovoScreen* KovoGameManager::getAutosaveNoticeScreen() const { return autosaveNoticeScreen_.get(); }

void KovoGameManager::setAutosaveNoticeScreen(KovoScreen* screen) { autosaveNoticeScreen_ = screen; }

void KovoGameManager::setPlayerSetups(CharacterSetups* setups) { playerSetups_ = setups; }

void KovoGameManager::setEnemySetups(CharacterSetups* setups) { enemySetups_ = setups; }

void KovoGameManager::setStoryDifficultyLevel(int difficulty) {
  storyDifficultyLevel_ = difficulty;
  // Applied at once, so a restored difficulty changes the speed too. Enemy progress is worked out
  // when asked for and needs no update.
  updateGameModSpeed();
}

int KovoGameManager::getNumContinues() {
  // Read from the settings on each call, with 0 when nothing is stored; the member just mirrors
  // the last value.
  numContinues_ = eng::Settings::getInstance().getIntegerForKey(kNumContinuesKey, 0);
  return numContinues_;
}

void KovoGameManager::setNumContinues(int continues) {
  numContinues_ = continues;
  eng::Settings& settings = eng::Settings::getInstance();
  settings.setIntegerForKey(kNumContinuesKey, continues);
  // Flushed right away, so the count does not wait for a later write.
  settings.flush();
}
