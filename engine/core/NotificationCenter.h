#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace eng {

// Broadcasts by name, for news that has no natural owner to hang a signal on
// (the application came back to the foreground, ...). Observers register by
// (object, member function) under a name with the set semantics of Signal,
// and are forgotten when they die. Posting allocates nothing. Main thread only.
class NotificationCenter {
public:
  static NotificationCenter& getInstance();

  template <typename T, typename R>
  void addObserver(T* observer, R (T::*method)(), std::string_view name) {
    signalFor(name).connect(observer, method);
  }
  template <typename T, typename R>
  void removeObserver(T* observer, R (T::*method)(), std::string_view name) {
    if (Signal<>* signal = find(name)) signal->disconnect(observer, method);
  }
  // Under every name.
  void removeAllObservers(SignalListener* observer);

  // Calls every observer of `name`; nothing when there is none.
  void postNotification(std::string_view name);
  size_t getObserverCount(std::string_view name) const;

private:
  Signal<>& signalFor(std::string_view name);
  Signal<>* find(std::string_view name) const;

  // Signals cannot move; the map holds them by pointer.
  std::map<std::string, std::unique_ptr<Signal<>>, std::less<>> signals_;
};

}  // namespace eng
