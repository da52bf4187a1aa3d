/*
 * Keeps one signal per name, created when the first observer is added and kept even after its last
 * observer leaves. Posting, removing and counting only look names up, so an unknown name adds no
 * entry.
 */
#include "engine/core/NotificationCenter.h"

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
  // Never destroyed: observers living in other static objects disconnect on exit.
  static NotificationCenter* instance = new NotificationCenter;
  return *instance;
}

void NotificationCenter::removeAllObservers(SignalListener* observer) {
  for (auto& [name, signal] : signals_) signal->disconnect(observer);
}

void NotificationCenter::postNotification(std::string_view name) {
  if (Signal<>* signal = find(name)) signal->emit();
}

size_t NotificationCenter::getObserverCount(std::string_view name) const {
  const Signal<>* signal = find(name);
  return signal ? signal->getConnectionCount() : 0;
}

Signal<>& NotificationCenter::signalFor(std::string_view name) {
  if (Signal<>* signal = find(name)) return *signal;
  return *signals_.emplace(std::string(name), std::make_unique<Signal<>>()).first->second;
}

Signal<>* NotificationCenter::find(std::string_view name) const {
  // The map's transparent comparator takes the string_view directly, so a lookup builds no
  // temporary string.
  const auto it = signals_.find(name);
  return it == signals_.end() ? nullptr : it->second.get();
}

}  // namespace eng
