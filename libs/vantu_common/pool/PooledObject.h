#pragma once

class ObjectPool;

// An object handed out by a pool that knows where to return. The pool owns
// its objects, so the object only points at it; a pool that goes away first
// tells its objects through forgetPool.
class PooledObject {
public:
  virtual ~PooledObject() = default;
  virtual void forgetPool(ObjectPool* pool) = 0;
};
