/*
 * Passes sound requests on to the current backend and keeps what must outlive it: the music state,
 * both volumes and the last effect id. The state filters pause, resume and stop, so a backend gets
 * them only when they apply. backend_ is never null, because the constructor installs the
 * recording backend and setBackend replaces null with one.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"

namespace eng {

namespace {

// NaN counts as silence.
float clampVolume(float volume) { return volume > 0 ? (volume < 1 ? volume : 1.0f) : 0.0f; }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine instance;
  return &instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
  std::unique_ptr<SdlMixerAudioBackend> device = SdlMixerAudioBackend::open();
  // The current backend stays in use when no device opens.
  if (!device) return false;
  setBackend(std::move(device));
  return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingAudioBackend>();
  backend_ = std::move(backend);
  // The new backend has no track yet, so a later resume must not reach it. The volumes are sent at
  // once because it does not know them.
  musicState_ = MusicState::Stopped;
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

RecordingAudioBackend* AudioEngine::getRecorder() const {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  // A track that cannot be played leaves the current one as it was.
  if (backend_->playMusic(file, loop)) musicState_ = MusicState::Playing;
}

void AudioEngine::pauseBackgroundMusic() {
  if (musicState_ != MusicState::Playing) return;
  backend_->pauseMusic();
  musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicState_ != MusicState::Paused) return;
  backend_->resumeMusic();
  musicState_ = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
  if (musicState_ == MusicState::Stopped) return;
  backend_->stopMusic();
  musicState_ = MusicState::Stopped;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) { backend_->preloadEffect(file); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  // The id is used up even when the play fails, so ids may have gaps.
  const unsigned id = nextEffectId();
  return backend_->playEffect(id, file, loop) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
  // 0 must not get through: SdlMixerAudioBackend marks channels without an effect with 0, so it
  // would match those.
  if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
}

unsigned AudioEngine::nextEffectId() {
  if (++lastEffectId_ == 0) lastEffectId_ = 1;  // 0 means "did not play"
  return lastEffectId_;
}

}  // namespace eng
