/*
 * Unregisters a dying delegate from the dispatcher it still belongs to.
 */
#include "engine/input/TouchDelegate.h"

#include "engine/input/TouchDispatcher.h"

namespace eng {

TouchDelegate::~TouchDelegate() {
  if (dispatcher_) dispatcher_->removeDelegate(this);
}

}  // namespace eng
