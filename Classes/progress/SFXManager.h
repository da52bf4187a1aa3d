#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "progress/MasterVolume.h"

namespace eng {
class AudioEngine;
class Settings;
}

// Preloads, plays and stops sound effects and keeps the effects volume
// setting "SFXMasterVolume" applied to the engine. The first one
// constructed is the shared one.
class SFXManager : public eng::Ref {
public:
  static constexpr const char* kMasterVolumeKey = "SFXMasterVolume";
  static constexpr float kDefaultMasterVolume = 0.5f;

  static SFXManager* sharedSFXManager();

  // The game's audio engine and settings.
  SFXManager();
  SFXManager(eng::AudioEngine& audio, eng::Settings& settings);
  ~SFXManager() override;

  // Reads the volume setting and follows the game manager's tick.
  virtual bool init();
  virtual void tick(float dt);
  // An empty name is ignored.
  virtual void preloadSFX(const std::string& file);
  // Plays once; the engine's id for stopSFX, 0 when it could not play.
  virtual unsigned playSFX(const std::string& file);
  virtual void stopSFX(unsigned id);

  virtual float getMasterVolume() const { return masterVolume_.get(); }
  // 0..1; a change is written to the settings and flushed.
  virtual void setMasterVolume(float volume) { masterVolume_.set(volume); }

private:
  eng::AudioEngine& audio_;
  MasterVolume masterVolume_;
};
