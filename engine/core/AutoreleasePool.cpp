/*
 * Collects objects whose release is postponed until drain(). An object added twice is released
 * twice.
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  // Destructors may autorelease more objects; keep draining until empty.
  while (!objects_.empty()) {
    // Swapping first means that objects added by a destructor go into objects_, not into the
    // vector being looped over; the next round releases them.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
