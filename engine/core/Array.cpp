/*
 * Implements the parts of Array that create, insert, search and remove. An index past the end
 * appends on insertion and is ignored on removal. Objects are matched by pointer, not by content.
 */
#include "engine/core/Array.h"

namespace eng {

Array* Array::create() {
  auto* a = new Array();
  a->autorelease();
  return a;
}

Array* Array::createWithArray(const Array* other) {
  Array* a = create();
  // A shallow copy: both arrays refer to the same objects, but adding or removing in one does not
  // affect the other.
  if (other) a->items_ = other->items_;
  return a;
}

void Array::insertObject(Ref* object, size_t index) {
  if (index > items_.size()) index = items_.size();
  items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::removeObjectAtIndex(size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<long>(index));
}

void Array::removeObject(Ref* object) {
  long index = indexOfObject(object);
  if (index >= 0) removeObjectAtIndex(static_cast<size_t>(index));
}

long Array::indexOfObject(const Ref* object) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == object) return static_cast<long>(i);
  return -1;
}

}  // namespace eng
