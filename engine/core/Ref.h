#pragma once

#include "engine/core/SignalListener.h"

namespace eng {

// Intrusive reference count. A new object starts with one reference owned by
// its creator; factory functions hand it to the autorelease pool instead, so
// their results live until the end of the frame unless someone retains them.
// Every Ref can listen to signals: its connections end when it is destroyed.
class Ref : public SignalListener {
public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

protected:
  Ref() = default;
  ~Ref() override;

private:
  unsigned referenceCount_ = 1;
};

}  // namespace eng
