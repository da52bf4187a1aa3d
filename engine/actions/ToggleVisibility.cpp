/*
 * Inverts the target's visibility on every update, so two updates cancel out.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace eng {

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }

void ToggleVisibility::update(float t) { target_->setVisible(!target_->isVisible()); }

}  // namespace eng
