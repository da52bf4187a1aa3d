#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// One call that reached the silent backend.
struct AudioCall {
  enum class Kind { PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume, PreloadEffect, PlayEffect, StopEffect, EffectsVolume };

  Kind kind{};
  std::string file{};  // PlayMusic, PreloadEffect, PlayEffect
  bool loop = false;  // PlayMusic, PlayEffect
  unsigned id = 0;    // PlayEffect, StopEffect
  float volume = 0;   // MusicVolume, EffectsVolume

  bool operator==(const AudioCall&) const = default;
};

// The headless backend: plays nothing, records every call in order so tests
// and scenarios can check what would have been heard.
class RecordingAudioBackend : public AudioBackend {
public:
  bool playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;

  bool preloadEffect(const std::string& file) override;
  bool playEffect(unsigned id, const std::string& file, bool loop) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;

  const std::vector<AudioCall>& getCalls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

private:
  std::vector<AudioCall> calls_;
};

}  // namespace eng
