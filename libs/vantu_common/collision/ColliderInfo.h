#pragma once

#include "engine/core/Signal.h"

class ActorComponent;

// One rule of a collision list: test against the list of `otherType`, push
// this list's members out of that list's members when `resolve`, and emit
// `signal` (when set) for every overlapping pair.
struct tColliderInfo {
  unsigned otherType = 0;
  bool resolve = false;
  eng::Signal<ActorComponent*, ActorComponent*>* signal = nullptr;
};
