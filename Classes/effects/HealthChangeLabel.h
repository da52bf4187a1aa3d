#pragma once

#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "vantu_common/pool/ObjectPool.h"
#include "vantu_common/pool/PooledObject.h"

// A floating number over an actor that was hit: it rises and fades over
// its duration, then returns to its pool. Each actor keeps a small pool and
// ticks its active labels.
class HealthChangeLabel : public eng::LabelBMFont, public PooledObject {
public:
  static constexpr float kDefaultDuration = 2;
  static constexpr int kShownZOrder = 10;

  // A pool of `count` labels, or null when the font cannot be read.
  static ObjectPool* createPool(int count);
  // Shows a label of the pool over `node`; null (nothing shown) when none is left.
  static HealthChangeLabel* showFromPool(ObjectPool* pool, eng::Node* node, int amount);
  // Ticks every active label of the pool.
  static void tickActive(ObjectPool* pool, float dt);

  // Joins the pool at once. False, with a log line, when the font cannot be read.
  bool initWithPool(ObjectPool* pool);

  // Shows amount / 10 above `node` on the game layer; nothing when active
  // or when there is no game layer.
  void activate(eng::Node* node, int amount);
  // Leaves the layer and returns to the pool; nothing when inactive.
  void deactivate();
  // Must be active.
  void tick(float dt);

  virtual bool getIsActive() const { return isActive_; }
  virtual void setIsActive(bool active) { isActive_ = active; }
  virtual float getm_fTimer() const { return timer_; }
  virtual void setm_fTimer(float seconds) { timer_ = seconds; }
  virtual float getDuration() const { return duration_; }
  virtual void setDuration(float seconds) { duration_ = seconds; }
  // The pool owns the label, not the other way round.
  virtual ObjectPool* getObjectPool() const { return objectPool_; }
  virtual void setObjectPool(ObjectPool* pool) { objectPool_ = pool; }

  void forgetPool(ObjectPool* pool) override;

private:
  bool isActive_ = false;
  float timer_ = 0;
  float duration_ = 0;
  ObjectPool* objectPool_ = nullptr;
};
