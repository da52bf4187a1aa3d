#pragma once

#include <cstddef>
#include <utility>

namespace eng {

// A retaining holder: keeps one reference to its object and releases it when
// it lets go or is destroyed.
template <typename T>
class RefPtr {
public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) {
    reset(other.object_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    reset(object);
    return *this;
  }

  // Takes over a reference the caller already owns (a fresh `new`).
  static RefPtr adopt(T* object) {
    RefPtr holder;
    holder.object_ = object;
    return holder;
  }

  void reset(T* object = nullptr) {
    if (object == object_) return;
    if (object) object->retain();
    T* old = std::exchange(object_, object);
    if (old) old->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const { return object_; }

private:
  T* object_ = nullptr;
};

// Creates a T owned by the returned holder.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace eng
