#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager starts it on
// its target, steps it once per frame and stops and drops it when done.
class Action : public Ref {
public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target) { target_ = target; }
  // Detaches from the target; a stopped action changes nothing more.
  virtual void stop() { target_ = nullptr; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float t) {}
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

protected:
  Action() = default;
  // For create() functions: hands the new action to the autorelease pool.
  template <typename T>
  static T* autoreleased(T* action) {
    action->autorelease();
    return action;
  }

  Node* target_ = nullptr;

private:
  int tag_ = kInvalidTag;
};

}  // namespace eng
