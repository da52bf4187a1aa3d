/*
 * Keeps a slider volume in memory and writes it through to the settings only when it changes,
 * while its owner polls for drift between the engine's volume and the squared value.
 */
#include "progress/MasterVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

MasterVolume::MasterVolume(std::string key, float defaultValue, eng::Settings& settings)
    : key_(std::move(key)), defaultValue_(defaultValue), value_(defaultValue), settings_(settings) {}

float MasterVolume::getStored() const { return settings_.getFloatForKey(key_, defaultValue_); }

bool MasterVolume::set(float value) {
  // A stray script or a damaged setting must not push the engine past full volume.
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  // The constructor does not read the settings, so loading a stored value equal to the default
  // ends here without a write.
  if (clamped == value_) return false;
  value_ = clamped;
  settings_.setFloatForKey(key_, clamped);
  if (!settings_.flush()) KOVO_LOG("%s could not be saved; it is kept for the next save", key_.c_str());
  return true;
}

bool MasterVolume::differsFromEngine(float engineVolume) const {
  // A held value of 0.3 expects about 0.09 from the engine.
  return std::fabs(engineVolume - getEngineVolume()) >= kEngineTolerance;
}
