#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

// Plays through SDL_mixer: one music stream, effects mixed on a fixed set of
// channels. Files (OGG, WAV, MP3) are found in the asset roots (FileUtils);
// effects are loaded once and kept. A file that cannot be loaded logs a line
// naming it and plays nothing.
class SdlMixerAudioBackend : public AudioBackend {
public:
  // Opens the sound device; null, with a log line, when there is none.
  static std::unique_ptr<SdlMixerAudioBackend> open();
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  bool playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;

  bool preloadEffect(const std::string& file) override;
  bool playEffect(unsigned id, const std::string& file, bool loop) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;

  // SDL_mixer volume (0..128) of a 0..1 volume.
  static int toMixerVolume(float volume);

private:
  SdlMixerAudioBackend();
  Mix_Chunk* effectFor(const std::string& file);

  _Mix_Music* music_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  std::vector<unsigned> channelEffectIds_;  // the id each channel last played
};

}  // namespace eng
