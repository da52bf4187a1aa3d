/*
 * Wraps a vector of RefPtr so that the list keeps its objects alive while they are in it. Reads
 * outside the range give null instead of failing. The create functions return autoreleased arrays,
 * so a caller that keeps one beyond the pool's drain must retain it.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace eng {

// An ordered list of retained Refs.
class Array : public Ref {
public:
  static Array* create();
  static Array* createWithArray(const Array* other);
  Array() = default;

  size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Ref* objectAtIndex(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  // Null both when the index is out of range and when the object is not a T.
  template <typename T>
  T* at(size_t index) const { return dynamic_cast<T*>(objectAtIndex(index)); }
  Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }

  void addObject(Ref* object) { items_.emplace_back(object); }
  void insertObject(Ref* object, size_t index);
  void removeObjectAtIndex(size_t index);
  // Removes the first occurrence.
  void removeObject(Ref* object);
  void removeAllObjects() { items_.clear(); }
  bool containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }
  // Returns -1 when the object is absent, so test the sign before converting to size_t.
  long indexOfObject(const Ref* object) const;
  void reserve(size_t n) { items_.reserve(n); }

  // Adding or removing objects inside a range-for loop invalidates its iterators.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<RefPtr<Ref>> items_;
};

}  // namespace eng
