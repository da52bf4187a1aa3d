/*
 * Sets the time that each tick then counts down from.
 */
#include "vantu_common/debug/DebugObject.h"

bool DebugObject::initWithDuration(float seconds) {
  lifetime_ = seconds;
  return true;
}
