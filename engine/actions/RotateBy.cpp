/*
 * Creates turns by a fixed angle, which may exceed a full circle.
 */
#include "engine/actions/RotateBy.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

}  // namespace eng
