/*
 * Moves objects between an available and an active array: pop takes from the end of the first,
 * push and reset bring them back. Both arrays hold references, so an object is added to its new
 * array before it leaves the old one and is not freed in between.
 */
#include "vantu_common/pool/ObjectPool.h"

#include "engine/core/Assert.h"
#include "vantu_common/pool/PooledObject.h"

ObjectPool* ObjectPool::create(eng::Array* objects) {
  auto* pool = new ObjectPool();
  if (!pool->initWithObjects(objects)) {
    pool->release();
    return nullptr;
  }
  pool->autorelease();
  return pool;
}

// Objects may outlive the pool, so those in both arrays are told to drop their pointer to it.
ObjectPool::~ObjectPool() {
  tellObjectsPoolIsGone(availableObjects_.get());
  tellObjectsPoolIsGone(activeObjects_.get());
}

bool ObjectPool::initWithObjects(eng::Array* objects) {
  availableObjects_ = objects ? objects : eng::Array::create();
  activeObjects_ = eng::Array::create();
  // Room for every object at once: with 20 available, 20 pops fit without growing the array.
  activeObjects_->reserve(availableObjects_->count());
  return true;
}

eng::Ref* ObjectPool::pop() {
  if (!availableObjects_ || availableObjects_->empty()) return nullptr;
  eng::Ref* object = availableObjects_->lastObject();
  activeObjects_->addObject(object);
  availableObjects_->removeObjectAtIndex(availableObjects_->count() - 1);
  return object;
}

void ObjectPool::push(eng::Ref* object) {
  KOVO_ASSERT(object != nullptr);
  if (!availableObjects_) initWithObjects(nullptr);
  if (availableObjects_->containsObject(object)) return;
  availableObjects_->addObject(object);
  if (activeObjects_->containsObject(object))
    activeObjects_->removeObject(object);
  else  // a newcomer: keep room to take every object without allocating
    activeObjects_->reserve(availableObjects_->count() + activeObjects_->count());
}

void ObjectPool::reset() {
  if (!activeObjects_) return;
  while (!activeObjects_->empty()) push(activeObjects_->lastObject());
}

// Objects that are not a PooledObject are skipped.
void ObjectPool::tellObjectsPoolIsGone(eng::Array* objects) {
  if (!objects) return;
  for (const eng::RefPtr<eng::Ref>& object : *objects)
    if (auto* pooled = dynamic_cast<PooledObject*>(object.get())) pooled->forgetPool(this);
}
