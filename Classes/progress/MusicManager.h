#pragma once

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "progress/MasterVolume.h"

namespace eng {
class AudioEngine;
class Settings;
}

// Plays one looping track chosen by a logical name from "music/music.plist"
// (name -> { "Intro": file in "music/" }), follows the game's pause and the
// application's background state, and keeps the music volume setting
// "MusicMasterVolume" applied to the engine.
class MusicManager : public eng::Ref {
public:
  static constexpr const char* kTrackListFile = "music/music.plist";
  static constexpr const char* kMasterVolumeKey = "MusicMasterVolume";
  static constexpr float kDefaultMasterVolume = 0.3f;

  // The game's audio engine and settings.
  MusicManager();
  MusicManager(eng::AudioEngine& audio, eng::Settings& settings);

  // Reads the track list and the volume setting and follows the game
  // manager's tick, pause and application signals; quitToTitleSignal is the
  // game's quit-to-title signal, which resumes paused music.
  virtual bool init(eng::Signal<>* quitToTitleSignal = nullptr);
  virtual void tick(float dt);
  // Starts the named track unless it is the one playing; an unknown name or
  // an empty file keeps the current music.
  virtual void play(const std::string& name);
  // Starts the file of the track's part; false when there is none.
  virtual bool playInternal(const std::string& name, const std::string& part);
  virtual void onTitleScreen();
  virtual void applicationDidEnterBackground();
  virtual void applicationWillEnterForeground();

  virtual float getMasterVolume() const { return masterVolume_.get(); }
  // 0..1; a change is written to the settings and flushed.
  virtual void setMasterVolume(float volume) { masterVolume_.set(volume); }
  virtual bool getPaused() const { return paused_; }
  // A change pauses or resumes the engine's music.
  virtual void setPaused(bool paused);
  virtual bool getResumeOnForeground() const { return resumeOnForeground_; }
  virtual void setResumeOnForeground(bool resume) { resumeOnForeground_ = resume; }
  virtual eng::Dictionary* getTracklist() const { return tracklist_.get(); }
  virtual void setTracklist(eng::Dictionary* tracklist) { tracklist_ = tracklist; }
  virtual const std::string& getTrackName() const { return trackName_; }
  virtual void setTrackName(const std::string& name) { trackName_ = name; }

private:
  void connectToGameManager(eng::Signal<>* quitToTitleSignal);

  eng::AudioEngine& audio_;
  MasterVolume masterVolume_;
  bool paused_ = false;
  bool resumeOnForeground_ = true;
  eng::RefPtr<eng::Dictionary> tracklist_;
  std::string trackName_;
};
