#pragma once

#include "engine/scene/Node.h"

// A debug drawing that lives for a number of seconds of frame time.
class DebugObject : public eng::Node {
public:
  bool initWithDuration(float seconds);

  virtual float getLifetime() const { return lifetime_; }
  virtual void setLifetime(float seconds) { lifetime_ = seconds; }

  void tick(float dt) { lifetime_ -= dt; }
  bool isDone() const { return lifetime_ <= 0; }

private:
  float lifetime_ = 0;
};
