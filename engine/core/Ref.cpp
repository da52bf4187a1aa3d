/*
 * Changes a plain, unsynchronised counter; the release that brings it to zero deletes the object,
 * so nothing may touch it afterwards.
 */
#include "engine/core/Ref.h"

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
  KOVO_ASSERT(referenceCount_ > 0);
  ++referenceCount_;
}

void Ref::release() {
  KOVO_ASSERT(referenceCount_ > 0);
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance().add(this);
  return this;
}

}  // namespace eng
