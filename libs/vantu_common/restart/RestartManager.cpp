/*
 * Runs the registered delegates in order for each save or load, and tracks whether the settings
 * hold a checkpoint. The member flag mirrors the stored one: init reads it, and
 * setHasUserDefaultCheckpoint changes both together. Values must be registered before a pass for
 * it to reach them.
 */
#include "vantu_common/restart/RestartManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

RestartManager* RestartManager::create() { return create(eng::Settings::getInstance()); }

RestartManager* RestartManager::create(eng::Settings& settings) {
  auto* manager = new RestartManager(settings);
  if (!manager->init()) {
    manager->release();
    return nullptr;
  }
  manager->autorelease();
  return manager;
}

bool RestartManager::init() {
  // Calling init again forgets every registered delegate.
  delegates_.clear();
  hasUserDefaultCheckpoint_ = settings_.getBoolForKey(kHasCheckpointKey, false);
  return true;
}

// T cannot be deduced from the nested Getter and Setter types, so each caller names it.
template <typename T>
void RestartManager::append(const std::string& id, typename RestartDelegate<T>::Getter getter,
                            typename RestartDelegate<T>::Setter setter) {
  delegates_.emplace_back(RestartDelegate<T>::create(id, std::move(getter), std::move(setter), settings_));
}

void RestartManager::addRestartDelegate(const std::string& id, RestartDelegate<bool>::Getter getter,
                                        RestartDelegate<bool>::Setter setter) {
  append<bool>(id, std::move(getter), std::move(setter));
}

void RestartManager::addRestartDelegate(const std::string& id, RestartDelegate<float>::Getter getter,
                                        RestartDelegate<float>::Setter setter) {
  append<float>(id, std::move(getter), std::move(setter));
}

void RestartManager::addRestartDelegate(const std::string& id, RestartDelegate<int>::Getter getter,
                                        RestartDelegate<int>::Setter setter) {
  append<int>(id, std::move(getter), std::move(setter));
}

void RestartManager::addRestartDelegate(const std::string& id, RestartDelegate<std::string>::Getter getter,
                                        RestartDelegate<std::string>::Setter setter) {
  append<std::string>(id, std::move(getter), std::move(setter));
}

void RestartManager::addRestartDelegate(const std::string& id, RestartDelegate<eng::Point>::Getter getter,
                                        RestartDelegate<eng::Point>::Setter setter) {
  append<eng::Point>(id, std::move(getter), std::move(setter));
}

bool RestartManager::removeRestartDelegate(const std::string& id) {
  auto found = std::find_if(delegates_.begin(), delegates_.end(),
                            [&id](const eng::RefPtr<RestartDelegateBase>& delegate) { return delegate->getID() == id; });
  if (found == delegates_.end()) return false;
  // Only the first match goes; with an id registered twice, the second delegate stays and a
  // further call removes it.
  delegates_.erase(found);
  return true;
}

// Each pass walks a copy: a setter may register or remove values (a level
// load rebuilding its owners) without invalidating the walk.
void RestartManager::saveCheckpoint() {
  for (const auto& delegate : std::vector(delegates_)) delegate->saveValue();
}

void RestartManager::loadCheckpoint() {
  // The copy holds its own references: a delegate removed by a setter is still visited in this
  // pass, and one added waits for the next.
  for (const auto& delegate : std::vector(delegates_)) delegate->loadValue();
}

void RestartManager::saveCheckpointToUserDefault() {
  for (const auto& delegate : std::vector(delegates_)) delegate->saveValueToUserDefault();
  // Needed even though setting the flag flushes as well: when the flag is already true, that call
  // returns early and would leave the new values unflushed. On a first save it also puts the
  // values ahead of the flag.
  flushSettings();
  setHasUserDefaultCheckpoint(true);
}

void RestartManager::loadCheckpointFromUserDefault() {
  // Without this check, missing keys would read as zero values and be pushed into the owners.
  if (!hasUserDefaultCheckpoint_) return;
  for (const auto& delegate : std::vector(delegates_)) delegate->loadValueFromUserDefault();
}

void RestartManager::clearUserDefaultCheckpoint() { setHasUserDefaultCheckpoint(false); }

void RestartManager::setHasUserDefaultCheckpoint(bool hasCheckpoint) {
  // An unchanged flag costs no write and no flush.
  if (hasCheckpoint == hasUserDefaultCheckpoint_) return;
  hasUserDefaultCheckpoint_ = hasCheckpoint;
  settings_.setBoolForKey(kHasCheckpointKey, hasCheckpoint);
  flushSettings();
}

void RestartManager::flushSettings() {
  // A failed flush is only logged, so the callers carry on and the flag in memory still changes.
  if (!settings_.flush()) KOVO_LOG("Restart - the settings could not be saved; the checkpoint is kept for the next save");
}
