#pragma once

#include "engine/core/Signal.h"

namespace eng {

// The device's own keys: the back key (Android's back button, Escape on the
// desktop) and the menu key. Listeners connect to the signals; a listener
// that dies is disconnected. Main thread only.
class KeypadDispatcher {
public:
  static KeypadDispatcher* getInstance();

  Signal<>& getBackKeySignal() { return backKeySignal_; }
  Signal<>& getMenuKeySignal() { return menuKeySignal_; }

  void dispatchBackKey() { backKeySignal_.emit(); }
  void dispatchMenuKey() { menuKeySignal_.emit(); }

private:
  Signal<> backKeySignal_;
  Signal<> menuKeySignal_;
};

}  // namespace eng
