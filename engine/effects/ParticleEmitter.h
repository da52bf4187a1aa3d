#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/effects/ParticleDescription.h"

namespace eng {

// One live particle. `position` is its displacement from where it was born,
// in the emitter's own units; `origin` is where the emitter stood then, in
// whatever space the owner simulates in (world, parent, or the emitter's own).
struct Particle {
  Point position;
  Point origin;
  Point emitOffset;  // radial particles circle around this point
  Color4F color;
  Color4F colorPerSecond;
  float size = 0;
  float sizePerSecond = 0;
  float rotation = 0;
  float rotationPerSecond = 0;
  float timeToLive = 0;
  // gravity mode
  Point velocity;
  float radialAcceleration = 0;
  float tangentialAcceleration = 0;
  // radial mode (radians)
  float angle = 0;
  float anglePerSecond = 0;
  float radius = 0;
  float radiusPerSecond = 0;
};

// The simulation behind a particle system, without any drawing: a pool of
// particles made once at its capacity (updates never allocate), emission at
// maxParticles / lifespan per second while active, and the emitter's
// duration after which it stops by itself. Random values come from
// eng::random, so a seeded run repeats exactly.
class ParticleEmitter {
public:
  explicit ParticleEmitter(const ParticleDescription& description);

  // Advances by `dt` seconds; new particles are born at `origin`.
  void update(float dt, Point origin);
  // Kills every particle and starts emitting from the beginning.
  void reset();
  // Ends emission; live particles run out their lives.
  void stop();

  bool isActive() const { return active_; }
  // Stopped and empty: nothing left to show.
  bool isFinished() const { return !active_ && count_ == 0; }
  size_t getParticleCount() const { return count_; }
  size_t getCapacity() const { return particles_.size(); }
  const Particle& getParticle(size_t index) const { return particles_[index]; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getElapsed() const { return elapsed_; }

  const ParticleDescription& getDescription() const { return description_; }
  ParticleDescription& getDescription() { return description_; }

private:
  void emit(float dt, Point origin);
  void spawn(Particle& particle, Point origin) const;
  void advance(Particle& particle, float dt) const;

  ParticleDescription description_;
  std::vector<Particle> particles_;
  size_t count_ = 0;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
};

}  // namespace eng
