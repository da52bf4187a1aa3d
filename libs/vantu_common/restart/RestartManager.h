#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/RefPtr.h"
#include "vantu_common/restart/RestartDelegate.h"

namespace eng {
class Settings;
}

// The registered checkpoint values, saved and restored in registration
// order: in memory (the restart snapshot) or in the settings (the
// persistent one, flagged by the settings key "hasCheckpoint").
class RestartManager : public eng::Ref {
public:
  static constexpr const char* kHasCheckpointKey = "hasCheckpoint";

  // Autoreleased; null when init fails. Uses the game's settings store
  // unless one is given.
  static RestartManager* create();
  static RestartManager* create(eng::Settings& settings);
  // Reads "hasCheckpoint".
  bool init();

  // Registering an id twice keeps both delegates.
  void addRestartDelegate(const std::string& id, RestartDelegate<bool>::Getter getter,
                          RestartDelegate<bool>::Setter setter);
  void addRestartDelegate(const std::string& id, RestartDelegate<float>::Getter getter,
                          RestartDelegate<float>::Setter setter);
  void addRestartDelegate(const std::string& id, RestartDelegate<int>::Getter getter,
                          RestartDelegate<int>::Setter setter);
  void addRestartDelegate(const std::string& id, RestartDelegate<std::string>::Getter getter,
                          RestartDelegate<std::string>::Setter setter);
  void addRestartDelegate(const std::string& id, RestartDelegate<eng::Point>::Getter getter,
                          RestartDelegate<eng::Point>::Setter setter);
  // Binds an owner's getter and setter; the value type is the getter's
  // result without const and reference.
  template <typename Owner, typename GetterMethod, typename SetterMethod>
  void addRestartDelegate(const std::string& id, Owner* owner, GetterMethod getter, SetterMethod setter) {
    using T = std::remove_cvref_t<std::invoke_result_t<GetterMethod, Owner*>>;
    addRestartDelegate(id, typename RestartDelegate<T>::Getter([owner, getter] { return (owner->*getter)(); }),
                       typename RestartDelegate<T>::Setter([owner, setter](T value) { (owner->*setter)(value); }));
  }
  // Removes the first delegate with the id; false when there is none.
  bool removeRestartDelegate(const std::string& id);

  void saveCheckpoint();
  void loadCheckpoint();
  // Saves every value into the settings, flushes them and sets the flag.
  void saveCheckpointToUserDefault();
  // Does nothing without a persistent checkpoint.
  void loadCheckpointFromUserDefault();
  // The stored values stay but are no longer loaded.
  void clearUserDefaultCheckpoint();

  virtual bool getHasUserDefaultCheckpoint() const { return hasUserDefaultCheckpoint_; }
  // A change is written under "hasCheckpoint" and flushed.
  virtual void setHasUserDefaultCheckpoint(bool hasCheckpoint);

  const std::vector<eng::RefPtr<RestartDelegateBase>>& getRestartDelegates() const { return delegates_; }

private:
  explicit RestartManager(eng::Settings& settings) : settings_(settings) {}
  template <typename T>
  void append(const std::string& id, typename RestartDelegate<T>::Getter getter,
              typename RestartDelegate<T>::Setter setter);
  void flushSettings();

  eng::Settings& settings_;
  std::vector<eng::RefPtr<RestartDelegateBase>> delegates_;
  bool hasUserDefaultCheckpoint_ = false;
};
