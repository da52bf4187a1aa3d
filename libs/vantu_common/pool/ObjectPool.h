#pragma once

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

// A pool of pre-made objects, so that nothing is made while fighting. The
// last available object is taken first. Taking and returning allocate
// nothing while the pool keeps the objects it was made with.
class ObjectPool : public eng::Ref {
public:
  // A new autoreleased pool on `objects`, or null.
  static ObjectPool* create(eng::Array* objects);

  ObjectPool() = default;
  ~ObjectPool() override;

  // `objects` becomes the available array (retained, not copied).
  bool initWithObjects(eng::Array* objects);

  virtual eng::Array* getAvailableObjects() const { return availableObjects_.get(); }
  virtual void setAvailableObjects(eng::Array* objects) { availableObjects_ = objects; }
  virtual eng::Array* getActiveObjects() const { return activeObjects_.get(); }
  virtual void setActiveObjects(eng::Array* objects) { activeObjects_ = objects; }

  // The last available object, now active; null when none is left.
  eng::Ref* pop();
  // Makes the object available again (a stranger joins the pool). Null
  // stops the program; an object already available stays there once, so
  // it can never be handed out twice.
  void push(eng::Ref* object);
  // Every active object is pushed back, last first.
  void reset();

  // Calls visit on every active object of type T, last first, so that
  // visit may give the object back.
  template <typename T, typename Visit>
  void forEachActive(Visit&& visit) const {
    if (!activeObjects_) return;
    for (size_t i = activeObjects_->count(); i > 0; --i)
      if (auto* object = dynamic_cast<T*>(activeObjects_->objectAtIndex(i - 1))) visit(object);
  }

private:
  void tellObjectsPoolIsGone(eng::Array* objects);

  eng::RefPtr<eng::Array> availableObjects_;
  eng::RefPtr<eng::Array> activeObjects_;
};
