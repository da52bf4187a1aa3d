/*
 * Turns logical track names into files and drives the engine's background music. init loads the
 * track list and the stored volume, connects to the game manager's signals and runs one tick, so
 * the volume applies at once. Later ticks only correct volume drift. Pause, title screen and
 * application events all go through setPaused, which calls the engine only on a change.
 */
#include "progress/MusicManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/Settings.h"
#include "vantu_common/core/GameManager.h"

MusicManager::MusicManager() : MusicManager(*eng::AudioEngine::getInstance(), eng::Settings::getInstance()) {}

MusicManager::MusicManager(eng::AudioEngine& audio, eng::Settings& settings)
    : audio_(audio), masterVolume_(kMasterVolumeKey, kDefaultMasterVolume, settings) {}

bool MusicManager::init(eng::Signal<>* quitToTitleSignal) {
  eng::Dictionary* tracklist = eng::PropertyList::dictionaryFromFile(kTrackListFile);
  // Without a readable file an empty dictionary stands in, and init still succeeds.
  setTracklist(tracklist ? tracklist : eng::Dictionary::create());
  setMasterVolume(masterVolume_.getStored());
  connectToGameManager(quitToTitleSignal);
  tick(0);
  return true;
}

void MusicManager::connectToGameManager(eng::Signal<>* quitToTitleSignal) {
  if (quitToTitleSignal) quitToTitleSignal->connect(this, &MusicManager::onTitleScreen);
  GameManager* gameManager = GameManager::getInstance();
  if (!gameManager) {
    KOVO_LOG("MusicManager - no game manager: the music does not follow ticks, pauses or the background");
    return;
  }
  gameManager->getTickSignal().connect(this, &MusicManager::tick);
  gameManager->getPauseToggleSignal().connect(this, &MusicManager::setPaused);
  gameManager->getApplicationDidEnterBackground().connect(this, &MusicManager::applicationDidEnterBackground);
  gameManager->getApplicationWillEnterForeground().connect(this, &MusicManager::applicationWillEnterForeground);
}

void MusicManager::tick(float dt) {
  if (masterVolume_.differsFromEngine(audio_.getBackgroundMusicVolume()))
    audio_.setBackgroundMusicVolume(masterVolume_.getEngineVolume());
}

void MusicManager::play(const std::string& name) {
  // The name is stored only after a file was handed to the engine, so a failed request leaves the
  // old name in place and can be tried again.
  if (name != trackName_ && playInternal(name, "Intro")) setTrackName(name);
}

bool MusicManager::playInternal(const std::string& name, const std::string& part) {
  auto* track = tracklist_ ? tracklist_->get<eng::Dictionary>(name) : nullptr;
  auto* file = track ? track->get<eng::String>(part) : nullptr;
  if (!file || file->getText().empty()) return false;
  audio_.playBackgroundMusic("music/" + file->getText(), true);
  return true;
}

void MusicManager::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused)
    audio_.pauseBackgroundMusic();
  else
    audio_.resumeBackgroundMusic();
}

void MusicManager::onTitleScreen() {
  if (paused_) setPaused(false);
}

void MusicManager::applicationDidEnterBackground() {
  // This has to come before setPaused(true), which overwrites paused_ and would lose whether the
  // music was playing.
  setResumeOnForeground(!paused_);
  setPaused(true);
}

// Music that was already paused when the application left stays paused: the flag is then false and
// this asks for the state it is in.
void MusicManager::applicationWillEnterForeground() { setPaused(!resumeOnForeground_); }
