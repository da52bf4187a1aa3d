#include "engine/input/KeypadDispatcher.h"

namespace eng {

KeypadDispatcher* KeypadDispatcher::getInstance() {
  // Never destroyed: listeners living in other static objects disconnect on exit.
  static KeypadDispatcher* instance = new KeypadDispatcher;
  return instance;
}

}  // namespace eng
