/*
 * Steps particle emitters by hand with chosen time steps and compares counts, positions and
 * colours with values worked out beforehand. An update makes the births that are due, then ages
 * and moves the particles, including the new ones, and retires those whose life is over. Most
 * descriptions have no variance, so results do not depend on the random generator; the last test
 * uses variance and seeds it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/effects/ParticleEmitter.h"

namespace {

// With no variance in the lifespan, the step on which a particle dies can be predicted.
eng::ParticleDescription steadyDescription(int maxParticles, float lifespan) {
  eng::ParticleDescription d;
  d.maxParticles = maxParticles;
  d.lifespan = {lifespan, 0};
  return d;
}

// Births at once, so a single update shows one particle's whole course.
void emitImmediately(eng::ParticleEmitter& emitter) { emitter.setEmissionRate(1000); }

TEST(ParticleEmitter, EmitsMaxParticlesPerLifespanAndRetiresTheDead) {
  eng::ParticleEmitter emitter(steadyDescription(8, 1));
  EXPECT_EQ(emitter.getEmissionRate(), 8);
  // Eight births a second make two per quarter second. A pair ages by the full step it is born in,
  // so the first reaches 1 on step four, where two births and two deaths leave 6.
  const size_t expected[] = {2, 4, 6, 6, 6};  // the first pair dies on the fourth step
  for (size_t count : expected) {
    emitter.update(0.25f, {});
    EXPECT_EQ(emitter.getParticleCount(), count);
  }
}

TEST(ParticleEmitter, AFullPoolDoesNotBankBirths) {
  eng::ParticleEmitter emitter(steadyDescription(4, 1));
  emitter.setEmissionRate(100);
  emitter.update(0.5f, {});
  // At 100 a second half a second asks for 50 births, but the pool holds 4.
  EXPECT_EQ(emitter.getParticleCount(), 4u);
  emitter.update(0.5f, {});
  // The pool is still full when births are due, so none happen, and then all four reach the age of
  // 1 and die.
  EXPECT_EQ(emitter.getParticleCount(), 0u);
  emitter.update(0.015f, {});
  // 0.015 s at 100 a second is 1.5 births, so one particle appears. Births saved up from the full
  // pool would have filled all four places.
  EXPECT_EQ(emitter.getParticleCount(), 1u);
}

TEST(ParticleEmitter, StopsAfterItsDurationThenFinishesWhenTheLastParticleDies) {
  eng::ParticleDescription d = steadyDescription(8, 1);
  d.duration = 0.5f;
  eng::ParticleEmitter emitter(d);
  emitter.update(0.25f, {});
  emitter.update(0.25f, {});
  // The elapsed time equals the duration of 0.5 here, and the emitter is still active; the next
  // step takes it past the end.
  EXPECT_TRUE(emitter.isActive());
  emitter.update(0.25f, {});
  EXPECT_FALSE(emitter.isActive());
  // Inactive means no more births, while finished also needs the last particle to be gone.
  EXPECT_FALSE(emitter.isFinished());
  size_t count = emitter.getParticleCount();
  emitter.update(0.25f, {});
  EXPECT_LT(emitter.getParticleCount(), count) << "no births once stopped";
  emitter.update(1, {});
  EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, StopEndsEmissionAndResetStartsOver) {
  eng::ParticleEmitter emitter(steadyDescription(8, 1));
  emitter.update(0.25f, {});
  emitter.stop();
  emitter.update(0.25f, {});
  EXPECT_FALSE(emitter.isActive());
  // The pair born before the stop lives on, and no new one joins it.
  EXPECT_EQ(emitter.getParticleCount(), 2u);
  emitter.reset();
  EXPECT_TRUE(emitter.isActive());
  EXPECT_EQ(emitter.getParticleCount(), 0u);
  EXPECT_EQ(emitter.getElapsed(), 0);
  emitter.update(0.25f, {});
  // The same count as on the very first step, so no part of a birth is left over from before the
  // reset.
  EXPECT_EQ(emitter.getParticleCount(), 2u);
}

TEST(ParticleEmitter, GravityParticlesAccelerateFromTheirOrigin) {
  eng::ParticleDescription d = steadyDescription(1, 10);
  d.speed = {10, 0};
  d.gravity = {0, -10};
  eng::ParticleEmitter emitter(d);
  emitImmediately(emitter);
  emitter.update(0.5f, {3, 4});
  ASSERT_EQ(emitter.getParticleCount(), 1u);
  const eng::Particle& p = emitter.getParticle(0);
  EXPECT_EQ(p.origin, eng::Point(3, 4));
  EXPECT_FLOAT_EQ(p.velocity.x, 10);
  EXPECT_FLOAT_EQ(p.velocity.y, -5);
  // Velocity changes before position: y speed becomes -10 * 0.5 = -5, and that new speed moves the
  // particle by -5 * 0.5 = -2.5. The position is relative to the origin, so (3, 4) is not part of
  // it.
  EXPECT_FLOAT_EQ(p.position.x, 5);
  EXPECT_FLOAT_EQ(p.position.y, -2.5f);
}

TEST(ParticleEmitter, RadialParticlesTurnWhileTheRadiusMovesToTheMinimum) {
  eng::ParticleDescription d = steadyDescription(1, 1);
  d.mode = eng::EmitterMode::Radial;
  d.maxRadius = {10, 0};
  d.minRadius = {0, 0};
  d.rotatePerSecond = {90, 0};
  eng::ParticleEmitter emitter(d);
  emitImmediately(emitter);
  emitter.update(0.5f, {});
  const eng::Particle& p = emitter.getParticle(0);
  // 90 degrees a second for half a second is 45 degrees, a quarter of pi. Half of the life has
  // passed too, so the radius is halfway from 10 to 0.
  const float quarter = std::numbers::pi_v<float> / 4;
  EXPECT_NEAR(p.position.x, 5 * std::cos(quarter), 1e-4);
  EXPECT_NEAR(p.position.y, 5 * std::sin(quarter), 1e-4);
}

TEST(ParticleEmitter, ColourSizeAndRotationMoveLinearlyOverALife) {
  eng::ParticleDescription d = steadyDescription(1, 2);
  d.startColor = {1, 0, 0, 1};
  d.finishColor = {0, 0, 1, 0};
  d.startSize = {10, 0};
  d.finishSize = {0, 0};
  d.rotationEnd = {180, 0};
  eng::ParticleEmitter emitter(d);
  emitImmediately(emitter);
  // One second is half of the two-second life, so each value stands midway between its start and
  // its end.
  emitter.update(1, {});
  const eng::Particle& p = emitter.getParticle(0);
  EXPECT_FLOAT_EQ(p.color.r, 0.5f);
  EXPECT_FLOAT_EQ(p.color.b, 0.5f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  EXPECT_FLOAT_EQ(p.size, 5);
  EXPECT_FLOAT_EQ(p.rotation, 90);

  // The marker must be replaced by the start size; taken as a real size of -1, it would give 4.5
  // at this point.
  d.finishSize = {eng::ParticleDescription::kSizeOfStart, 0};
  eng::ParticleEmitter constant(d);
  emitImmediately(constant);
  constant.update(1, {});
  EXPECT_FLOAT_EQ(constant.getParticle(0).size, 10);
}

TEST(ParticleEmitter, SeededRunsRepeat) {
  eng::ParticleDescription d = steadyDescription(30, 1);
  d.lifespan.variance = 0.5f;
  d.angle = {90, 180};
  d.speed = {50, 20};
  d.sourcePositionVariance = {4, 4};
  auto run = [&] {
    // Seeding inside the function starts both runs at the same point of the random sequence;
    // otherwise the second would go on where the first stopped.
    eng::random::seed(1234);
    eng::ParticleEmitter emitter(d);
    for (int frame = 0; frame < 40; ++frame) emitter.update(1.0f / 60, {});
    std::vector<float> state;
    for (size_t i = 0; i < emitter.getParticleCount(); ++i) {
      state.push_back(emitter.getParticle(i).position.x);
      state.push_back(emitter.getParticle(i).position.y);
    }
    return state;
  };
  std::vector<float> first = run();
  // Two empty lists would also be equal, so the comparison below needs living particles to mean
  // anything.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());
}

}  // namespace
