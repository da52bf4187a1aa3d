/*
 * Simulates a fixed pool of particles in which the slots below count_ are alive and the rest are
 * free. Each update first lets emit turn elapsed time into births, with spawn filling the next
 * free slot, then ages the live particles and either advances or drops them. Spawn makes the
 * random draws and stores changes as rates per second, so advance needs no randomness.
 */
#include "engine/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace eng {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float pick(const ParticleRange& range) { return range.base + range.variance * random::minusOneToOne(); }

float pickChannel(float base, float variance) { return std::clamp(base + variance * random::minusOneToOne(), 0.0f, 1.0f); }

Color4F pickColor(const Color4F& base, const Color4F& variance) {
  // Separate statements fix the draw order r, g, b, a, which a repeatable seeded run depends on.
  float r = pickChannel(base.r, variance.r);
  float g = pickChannel(base.g, variance.g);
  float b = pickChannel(base.b, variance.b);
  float a = pickChannel(base.a, variance.a);
  return {r, g, b, a};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleDescription& description)
    : description_(description), particles_(static_cast<size_t>(std::max(description.maxParticles, 0))) {
  // The rate fills the pool in one base lifespan: 100 particles living 2 seconds give 50 births
  // per second. A base of zero or less gives rate 0, and nothing is born until setEmissionRate.
  float life = description.lifespan.base;
  emissionRate_ = life > 0 ? static_cast<float>(particles_.size()) / life : 0;
}

void ParticleEmitter::update(float dt, Point origin) {
  if (dt <= 0) return;
  if (active_) emit(dt, origin);
  // Particles born just above are aged by the full dt too. After a drop i stays put, because the
  // particle moved in from the end has not had its step yet.
  for (size_t i = 0; i < count_;) {
    Particle& particle = particles_[i];
    particle.timeToLive -= dt;
    if (particle.timeToLive > 0) {
      advance(particle, dt);
      ++i;
    } else {
      particle = particles_[--count_];  // keep the live ones packed at the front
    }
  }
}

void ParticleEmitter::emit(float dt, Point origin) {
  if (emissionRate_ > 0 && count_ < particles_.size()) {
    const float interval = 1.0f / emissionRate_;
    emitCounter_ += dt;
    // Leftover time carries to the next step: at 50 per second the interval is 0.02, so a dt of
    // 0.05 gives two births and keeps about 0.01.
    while (count_ < particles_.size() && emitCounter_ >= interval) {
      spawn(particles_[count_++], origin);
      emitCounter_ -= interval;
    }
    // A full pool must not bank births for later.
    if (count_ == particles_.size()) emitCounter_ = 0;
  }
  elapsed_ += dt;
  if (description_.duration != ParticleDescription::kForever && elapsed_ > description_.duration) stop();
}

void ParticleEmitter::spawn(Particle& p, Point origin) const {
  const ParticleDescription& d = description_;
  p.timeToLive = std::max(0.0f, pick(d.lifespan));
  // The floor keeps the divisions below finite when the drawn life is 0; update drops such a
  // particle in the same step.
  const float life = std::max(p.timeToLive, 1e-6f);
  p.origin = origin;
  p.emitOffset = {d.sourcePosition.x + d.sourcePositionVariance.x * random::minusOneToOne(),
                  d.sourcePosition.y + d.sourcePositionVariance.y * random::minusOneToOne()};
  p.position = p.emitOffset;

  p.color = pickColor(d.startColor, d.startColorVariance);
  Color4F finish = pickColor(d.finishColor, d.finishColorVariance);
  p.colorPerSecond = {(finish.r - p.color.r) / life, (finish.g - p.color.g) / life, (finish.b - p.color.b) / life,
                      (finish.a - p.color.a) / life};

  p.size = std::max(0.0f, pick(d.startSize));
  // Without this case the -1 would be clamped to 0 and the particle would shrink away.
  float finishSize = d.finishSize.base == ParticleDescription::kSizeOfStart ? p.size : std::max(0.0f, pick(d.finishSize));
  p.sizePerSecond = (finishSize - p.size) / life;

  p.rotation = pick(d.rotationStart);
  p.rotationPerSecond = (pick(d.rotationEnd) - p.rotation) / life;

  const float angle = pick(d.angle) * kRadiansPerDegree;
  if (d.mode == EmitterMode::Gravity) {
    const float speed = pick(d.speed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = pick(d.radialAcceleration);
    p.tangentialAcceleration = pick(d.tangentialAcceleration);
  } else {
    p.angle = angle;
    p.radius = pick(d.maxRadius);
    p.radiusPerSecond = (pick(d.minRadius) - p.radius) / life;
    p.anglePerSecond = pick(d.rotatePerSecond) * kRadiansPerDegree;
    p.position = p.emitOffset + Point(std::cos(angle), std::sin(angle)) * p.radius;
  }
}

void ParticleEmitter::advance(Particle& p, float dt) const {
  if (description_.mode == EmitterMode::Gravity) {
    // The direction is measured from the birth origin, and tangential is radial turned a quarter:
    // (1, 0) gives (0, 1).
    Point radial = p.position.normalized();
    Point tangential(-radial.y, radial.x);
    Point acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + description_.gravity;
    // Velocity changes before position, so this step's move already uses the new speed.
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
  } else {
    p.angle += p.anglePerSecond * dt;
    p.radius += p.radiusPerSecond * dt;
    p.position = p.emitOffset + Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  p.color.r += p.colorPerSecond.r * dt;
  p.color.g += p.colorPerSecond.g * dt;
  p.color.b += p.colorPerSecond.b * dt;
  p.color.a += p.colorPerSecond.a * dt;
  p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
  p.rotation += p.rotationPerSecond * dt;
}

void ParticleEmitter::reset() {
  count_ = 0;
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

// Live particles stay in the pool and keep advancing; only reset switches emission on again.
void ParticleEmitter::stop() {
  active_ = false;
  emitCounter_ = 0;
}

}  // namespace eng
