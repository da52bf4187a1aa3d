/*
 * Shows the target on every update, so repeated updates change nothing.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float t) { target_->setVisible(true); }

}  // namespace eng
