#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace eng {

// A member function of a control's target receiving the control and the
// events that fired.
using ControlHandler = void (Ref::*)(Ref* sender, unsigned controlEvents);

// An owner's hook for the named callbacks of a document: the handler (a
// member function of the owner) for a callback name, or null when the
// owner has none. Menu items of the document call the owner's handler.
class LayoutSelectorResolver {
public:
  virtual MenuHandler resolveMenuSelector(Ref* owner, const std::string& callbackName) = 0;
  // For control kinds; the engine's own kinds have none.
  virtual ControlHandler resolveControlSelector(Ref* owner, const std::string& callbackName) { return nullptr; }

protected:
  ~LayoutSelectorResolver() = default;
};

}  // namespace eng
