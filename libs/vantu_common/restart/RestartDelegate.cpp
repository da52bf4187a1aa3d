/*
 * Carries one checkpoint value between its owner, an in-memory snapshot and the settings. Saving
 * runs from getter to snapshot to settings, loading the other way round, and the snapshot is the
 * step both share. The store and restore overloads hold what differs by type, so the template
 * methods stay the same for all of them.
 */
#include "vantu_common/restart/RestartDelegate.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

// How each type is kept in the settings and logged.

const char* boolText(bool value) { return value ? "true" : "false"; }

void store(eng::Settings& settings, const std::string& id, bool value) {
  settings.setBoolForKey(id, value);
  KOVO_LOG("Restart - Save %s: %s", id.c_str(), boolText(value));
}

void restore(const eng::Settings& settings, const std::string& id, bool& value) {
  // The default makes a missing key overwrite the old snapshot value instead of leaving it in
  // place.
  value = settings.getBoolForKey(id, false);
  KOVO_LOG("Restart - Load %s: %s", id.c_str(), boolText(value));
}

void store(eng::Settings& settings, const std::string& id, int value) {
  settings.setIntegerForKey(id, value);
  KOVO_LOG("Restart - Save %s: %d", id.c_str(), value);
}

void restore(const eng::Settings& settings, const std::string& id, int& value) {
  value = settings.getIntegerForKey(id, 0);
  KOVO_LOG("Restart - Load %s: %d", id.c_str(), value);
}

void store(eng::Settings& settings, const std::string& id, float value) {
  settings.setFloatForKey(id, value);
  // Only the log is cut to two decimals; the settings receive the value as it is.
  KOVO_LOG("Restart - Save %s: %.2f", id.c_str(), value);
}

void restore(const eng::Settings& settings, const std::string& id, float& value) {
  value = settings.getFloatForKey(id, 0.0f);
  KOVO_LOG("Restart - Load %s: %.2f", id.c_str(), value);
}

void store(eng::Settings& settings, const std::string& id, const std::string& value) {
  settings.setStringForKey(id, value);
  KOVO_LOG("Restart - Save %s: %s", id.c_str(), value.c_str());
}

void restore(const eng::Settings& settings, const std::string& id, std::string& value) {
  value = settings.getStringForKey(id, "");
  KOVO_LOG("Restart - Load %s: %s", id.c_str(), value.c_str());
}

// A point takes two float entries: id "spawn" with (12.5, 40) is stored as spawn_X = 12.5 and
// spawn_Y = 40, and logged as 12.50,40.00.
void store(eng::Settings& settings, const std::string& id, const eng::Point& value) {
  settings.setFloatForKey(id + "_X", value.x);
  settings.setFloatForKey(id + "_Y", value.y);
  KOVO_LOG("Restart - Save %s: %.2f,%.2f", id.c_str(), value.x, value.y);
}

void restore(const eng::Settings& settings, const std::string& id, eng::Point& value) {
  value.x = settings.getFloatForKey(id + "_X", 0.0f);
  value.y = settings.getFloatForKey(id + "_Y", 0.0f);
  KOVO_LOG("Restart - Load %s: %.2f,%.2f", id.c_str(), value.x, value.y);
}

}  // namespace

template <typename T>
RestartDelegate<T>* RestartDelegate<T>::create(const std::string& id, Getter getter, Setter setter,
                                               eng::Settings& settings) {
  auto* delegate = new RestartDelegate(id, std::move(getter), std::move(setter), settings);
  delegate->autorelease();
  return delegate;
}

template <typename T>
RestartDelegate<T>::RestartDelegate(const std::string& id, Getter getter, Setter setter, eng::Settings& settings)
    : RestartDelegateBase(id), getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {}

template <typename T>
void RestartDelegate<T>::saveValue() {
  // Without a getter the snapshot keeps its last value, or the type's zero if it never had one.
  if (getter_) value_ = getter_();
}

template <typename T>
void RestartDelegate<T>::loadValue() {
  if (setter_) setter_(value_);
  KOVO_LOG("Restart - load value for %s", getID().c_str());
}

template <typename T>
void RestartDelegate<T>::saveValueToUserDefault() {
  // The snapshot is refreshed first, so this also replaces what a later loadValue gives back.
  saveValue();
  store(settings_, getID(), value_);
}

template <typename T>
void RestartDelegate<T>::loadValueFromUserDefault() {
  // Overwrites the in-memory snapshot too, then hands it to the owner through the setter.
  restore(settings_, getID(), value_);
  loadValue();
}

// The template bodies are visible only here, so a further value type needs its own line here, an
// extern declaration in the header and a store and restore pair.
template class RestartDelegate<bool>;
template class RestartDelegate<int>;
template class RestartDelegate<float>;
template class RestartDelegate<std::string>;
template class RestartDelegate<eng::Point>;
