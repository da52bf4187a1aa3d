/*
 * Creates moves whose end point is worked out from the target's position at the start.
 */
#include "engine/actions/MoveBy.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Point& offset) { return autoreleased(new MoveBy(duration, offset)); }

}  // namespace eng
