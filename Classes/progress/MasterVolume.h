#pragma once

#include <string>

namespace eng {
class Settings;
}

// A volume setting from 0 to 1 kept in the settings under its key. The
// engine plays its square, so the low end of the slider stays usable.
class MasterVolume {
public:
  // Changes of less than this leave the engine's volume alone.
  static constexpr float kEngineTolerance = 0.001f;

  MasterVolume(std::string key, float defaultValue, eng::Settings& settings);

  float get() const { return value_; }
  // The stored setting, or the default when there is none.
  float getStored() const;
  // Clamps to 0..1; a changed value is written and flushed. Returns whether it changed.
  bool set(float value);

  float getEngineVolume() const { return value_ * value_; }
  bool differsFromEngine(float engineVolume) const;

private:
  std::string key_;
  float defaultValue_;
  float value_;
  eng::Settings& settings_;
};
