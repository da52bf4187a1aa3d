#pragma once

#include <string>

namespace eng {

// What AudioEngine drives: one music stream and any number of effects.
// File names are as the game gives them (relative to the asset roots);
// volumes are already clamped to 0..1. Effect ids come from AudioEngine and
// are unique per play; stopping an id that finished or never played does
// nothing.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual bool playMusic(const std::string& file, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;

  virtual bool preloadEffect(const std::string& file) = 0;
  virtual bool playEffect(unsigned id, const std::string& file, bool loop) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
