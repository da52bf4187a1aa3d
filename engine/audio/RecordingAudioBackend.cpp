/*
 * Appends one AudioCall for each call, in order, and reports success for every play and preload.
 * AudioEngine therefore changes its state and hands out effect ids just as it would with sound.
 * The list grows until clearCalls().
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace eng {

using Kind = AudioCall::Kind;

bool RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
  // Fields not named here keep their defaults, so a whole record can be compared with ==.
  calls_.push_back({.kind = Kind::PlayMusic, .file = file, .loop = loop});
  return true;
}

void RecordingAudioBackend::pauseMusic() { calls_.push_back({.kind = Kind::PauseMusic}); }

void RecordingAudioBackend::resumeMusic() { calls_.push_back({.kind = Kind::ResumeMusic}); }

void RecordingAudioBackend::stopMusic() { calls_.push_back({.kind = Kind::StopMusic}); }

void RecordingAudioBackend::setMusicVolume(float volume) {
  // AudioEngine::setBackend sends both volumes, so a recorder installed that way starts with two
  // volume entries.
  calls_.push_back({.kind = Kind::MusicVolume, .volume = volume});
}

bool RecordingAudioBackend::preloadEffect(const std::string& file) {
  calls_.push_back({.kind = Kind::PreloadEffect, .file = file});
  return true;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& file, bool loop) {
  calls_.push_back({.kind = Kind::PlayEffect, .file = file, .loop = loop, .id = id});
  return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) { calls_.push_back({.kind = Kind::StopEffect, .id = id}); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
  calls_.push_back({.kind = Kind::EffectsVolume, .volume = volume});
}

}  // namespace eng
