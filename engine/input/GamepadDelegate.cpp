/*
 * Takes a delegate off its dispatcher when it is destroyed.
 */
#include "engine/input/GamepadDelegate.h"

#include "engine/input/GamepadDispatcher.h"

namespace eng {

GamepadDelegate::~GamepadDelegate() { GamepadDispatcher::removeFromItsDispatcher(this); }

}  // namespace eng
