#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class RecordingAudioBackend;

// One looping music track and any number of sound effects, played through a
// backend: SDL_mixer when a sound device is open, otherwise the silent
// recording backend (the default, so headless runs and tests hear nothing
// but can read what played). Main thread only.
class AudioEngine {
public:
  static AudioEngine* getInstance();

  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Switches to SDL_mixer; keeps the silent backend (with a log line) when
  // the device cannot be opened. Returns whether sound is audible.
  bool openDevice();
  // Replaces the backend; the current volumes carry over. The music and
  // effects of the old backend stop with it.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend() const { return backend_.get(); }
  // The silent backend while it is the one in use, otherwise null.
  RecordingAudioBackend* getRecorder() const;

  void playBackgroundMusic(const std::string& file, bool loop = true);
  // Pausing only acts on playing music and resuming only on paused music.
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }
  // Volumes are clamped to 0..1; the getters return the clamped value as set.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  void preloadEffect(const std::string& file);
  // A fresh id for each play; 0 when the effect could not be played.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned id);
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

private:
  enum class MusicState { Stopped, Playing, Paused };

  unsigned nextEffectId();

  std::unique_ptr<AudioBackend> backend_;
  MusicState musicState_ = MusicState::Stopped;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  unsigned lastEffectId_ = 0;
};

}  // namespace eng
