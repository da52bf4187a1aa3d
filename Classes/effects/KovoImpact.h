#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "vantu_common/pool/ObjectPool.h"
#include "vantu_common/pool/PooledObject.h"

// The burst of particles and the damage number shown where a hit lands.
// Impacts live in a pool: shown with activate, they fade out over their
// duration on the game tick and go back to the pool by themselves.
class KovoImpact : public eng::Node, public PooledObject {
public:
  static constexpr float kDefaultDuration = 2;
  static constexpr int kShownZOrder = 100;

  // A pool of `count` impacts, or null when the effect's content cannot be read.
  static ObjectPool* createPool(int count);
  // Shows an impact from the pool; null (nothing shown) when none is left.
  static KovoImpact* showFromPool(ObjectPool* pool, eng::Node* parent, const eng::Rect& rect,
                                  const eng::Point& direction, const std::string& text, bool showParticles);
  // Puts every shown impact of the pool away.
  static void deactivateAll(ObjectPool* pool);

  KovoImpact() = default;

  // False, with a log line, when the particles or the font cannot be read.
  bool initWithPool(ObjectPool* pool);

  // At the centre of `rect` on `parent`, the burst spread over the rect and
  // pointing along `direction`. Must not be active.
  void activate(eng::Node* parent, const eng::Rect& rect, const eng::Point& direction, const std::string& text,
                bool showParticles);
  // Must be active: leaves its parent and returns to its pool.
  void deactivate();
  // Fades the number out as it rises; connected to the game tick.
  void tick(float dt);

  // The pool it returns to; the pool owns the impact, not the other way round.
  virtual ObjectPool* getPool() const { return pool_; }
  virtual void setPool(ObjectPool* pool) { pool_ = pool; }
  virtual eng::ParticleSystem* getParticleSystem() const { return particleSystem_.get(); }
  virtual void setParticleSystem(eng::ParticleSystem* particles) { particleSystem_ = particles; }
  virtual eng::LabelBMFont* getLabel() const { return label_.get(); }
  virtual void setLabel(eng::LabelBMFont* label) { label_ = label; }
  virtual float getm_fTimer() const { return timer_; }
  virtual void setm_fTimer(float seconds) { timer_ = seconds; }
  virtual float getDuration() const { return duration_; }
  virtual void setDuration(float seconds) { duration_ = seconds; }
  virtual bool getIsActive() const { return isActive_; }
  virtual void setIsActive(bool active) { isActive_ = active; }

  void forgetPool(ObjectPool* pool) override;

private:
  bool initParticles();
  bool initLabel();

  ObjectPool* pool_ = nullptr;
  eng::RefPtr<eng::ParticleSystem> particleSystem_;
  eng::RefPtr<eng::LabelBMFont> label_;
  float timer_ = 0;
  float duration_ = kDefaultDuration;
  bool isActive_ = false;
};
