/*
 * Passes sound effect requests to the audio engine and keeps its effects volume in step with the
 * stored setting. init loads that setting, connects to the game manager's tick and ticks once by
 * hand, so the volume is right before the first signal and even without a game manager.
 */
#include "progress/SFXManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "vantu_common/core/GameManager.h"

namespace {

SFXManager* sharedInstance = nullptr;

}  // namespace

SFXManager* SFXManager::sharedSFXManager() { return sharedInstance; }

SFXManager::SFXManager() : SFXManager(*eng::AudioEngine::getInstance(), eng::Settings::getInstance()) {}

SFXManager::SFXManager(eng::AudioEngine& audio, eng::Settings& settings)
    : audio_(audio), masterVolume_(kMasterVolumeKey, kDefaultMasterVolume, settings) {
  if (!sharedInstance) sharedInstance = this;
}

SFXManager::~SFXManager() {
  // Another instance must not clear the pointer to the registered one. Once it is cleared,
  // sharedSFXManager returns null until a new manager is constructed.
  if (sharedInstance == this) sharedInstance = nullptr;
}

bool SFXManager::init() {
  setMasterVolume(masterVolume_.getStored());
  if (GameManager* gameManager = GameManager::getInstance())
    gameManager->getTickSignal().connect(this, &SFXManager::tick);
  else
    KOVO_LOG("SFXManager - no game manager: the effects volume follows only explicit ticks");
  tick(0);
  return true;
}

void SFXManager::tick(float dt) {
  if (masterVolume_.differsFromEngine(audio_.getEffectsVolume())) audio_.setEffectsVolume(masterVolume_.getEngineVolume());
}

void SFXManager::preloadSFX(const std::string& file) {
  if (!file.empty()) audio_.preloadEffect(file);
}

unsigned SFXManager::playSFX(const std::string& file) { return audio_.playEffect(file, false); }

void SFXManager::stopSFX(unsigned id) { audio_.stopEffect(id); }
