#pragma once

namespace eng {

class Touch;
class TouchDispatcher;

// Receives touches from the TouchDispatcher. A delegate that claims a touch
// in onTouchBegan (returns true) receives that touch's later phases.
// Destroying a delegate unregisters it, so a dead delegate is never called.
class TouchDelegate {
public:
  TouchDelegate() = default;
  TouchDelegate(const TouchDelegate&) = delete;
  TouchDelegate& operator=(const TouchDelegate&) = delete;
  virtual ~TouchDelegate();

  virtual bool onTouchBegan(Touch* touch) = 0;
  virtual void onTouchMoved(Touch* touch) {}
  virtual void onTouchEnded(Touch* touch) {}
  virtual void onTouchCancelled(Touch* touch) {}

  bool isTouchRegistered() const { return dispatcher_ != nullptr; }

private:
  friend class TouchDispatcher;
  TouchDispatcher* dispatcher_ = nullptr;
};

}  // namespace eng
