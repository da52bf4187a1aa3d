/*
 * Keeps a listener's list of signals in step with their connections and cuts them all when it
 * dies.
 */
#include "engine/core/SignalListener.h"

#include <algorithm>

namespace eng {

SignalListener::~SignalListener() { disconnectAllSignals(); }

void SignalListener::disconnectAllSignals() {
  std::vector<SignalBase*> signals;
  signals.swap(signals_);
  std::sort(signals.begin(), signals.end());
  // forgetListener drops every connection of this listener at once, so a signal listed three times
  // needs one call.
  signals.erase(std::unique(signals.begin(), signals.end()), signals.end());
  for (SignalBase* signal : signals) signal->forgetListener(this);
}

void SignalListener::attach(SignalBase* signal) { signals_.push_back(signal); }

void SignalListener::detach(SignalBase* signal) {
  auto it = std::find(signals_.begin(), signals_.end(), signal);
  if (it != signals_.end()) signals_.erase(it);
}

}  // namespace eng
