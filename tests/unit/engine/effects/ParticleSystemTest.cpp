/*
 * Steps particle systems by hand with update() and reads back particle counts and world positions,
 * so no running scene is needed. Systems are added to the fixture's parent node, which is the
 * frame of reference: moving it, or counting its children, shows what a system follows and when it
 * leaves. Several tests share one particle that stands still and lives 10 seconds, so a change in
 * its position can come only from a node and not from its own speed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/unit/engine/effects/MediaContentTest.h"

namespace {

class ParticleSystemTest : public MediaContentTest {
protected:
  // The body runs before the members are destroyed, so parent is still valid here.
  ~ParticleSystemTest() override { parent->removeAllChildren(); }

  // One motionless particle born on the first update.
  eng::ParticleSystem* stillParticle() {
    eng::ParticleDescription d;
    d.maxParticles = 1;
    d.lifespan = {10, 0};
    eng::ParticleSystem* system = eng::ParticleSystem::createWithDescription(d);
    // At 1000 particles a second a 0.1 second step is due about 100 births, so the first update
    // surely emits; maxParticles then holds the count at one.
    system->setEmissionRate(1000);
    parent->addChild(system);
    return system;
  }

  eng::RefPtr<eng::Node> parent = eng::Node::create();
};

TEST_F(ParticleSystemTest, ReadsItsFileAndTextureFromTheSameFolder) {
  eng::ParticleSystem* system = eng::ParticleSystem::create("media/sparks.plist");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTotalParticles(), 40);
  EXPECT_EQ(system->getBlendFunc(), (eng::BlendFunc{eng::BlendFactor::SrcAlpha, eng::BlendFactor::One}));
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getContentSize(), eng::Size(8, 8));
  EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, AMissingFileIsLoggedAndYieldsNull) {
  eng::LogCapture capture;
  EXPECT_EQ(eng::ParticleSystem::create("media/no-such.plist"), nullptr);
  EXPECT_TRUE(capture.contains("ParticleSystem: media/no-such.plist: no particle description could be read"));
}

// The moves add up: afterParentMoves is read with the emitter's move still in force.
struct PositionTypeCase {
  eng::ParticlePositionType type;
  eng::Point afterEmitterMoves;
  eng::Point afterParentMoves;
};

class ParticleSystemPositionType : public ParticleSystemTest,
                                   public testing::WithParamInterface<PositionTypeCase> {};

// A particle born with the emitter at (10, 0) in a parent at the origin;
// then the emitter moves by (5, 0), then the parent by (0, 100).
TEST_P(ParticleSystemPositionType, DecidesWhatTheParticlesFollow) {
  eng::ParticleSystem* system = stillParticle();
  // The type is set before the first update, so the particle is born under it.
  system->setPositionType(GetParam().type);
  system->setPosition(10, 0);
  system->update(0.1f);
  ASSERT_EQ(system->getParticleCount(), 1u);
  EXPECT_EQ(system->getParticleWorldPosition(0), eng::Point(10, 0));
  // No update runs between the moves and the reads, so any difference comes from the nodes'
  // positions and not from simulation.
  system->setPosition(15, 0);
  EXPECT_EQ(system->getParticleWorldPosition(0), GetParam().afterEmitterMoves);
  parent->setPosition(0, 100);
  EXPECT_EQ(system->getParticleWorldPosition(0), GetParam().afterParentMoves);
}

// Free ignores both moves and stays at (10, 0). Relative ignores the emitter but follows the
// parent: (10, 0) + (0, 100) = (10, 100). Grouped follows both: (15, 0), then (15, 100).
INSTANTIATE_TEST_SUITE_P(Cases, ParticleSystemPositionType,
                         testing::Values(PositionTypeCase{eng::ParticlePositionType::Free, {10, 0}, {10, 0}},
                                         PositionTypeCase{eng::ParticlePositionType::Relative, {10, 0}, {10, 100}},
                                         PositionTypeCase{eng::ParticlePositionType::Grouped, {15, 0}, {15, 100}}));

TEST_F(ParticleSystemTest, RotatingTheEmitterTurnsTheBurst) {
  eng::ParticleDescription d;
  d.maxParticles = 1;
  d.lifespan = {10, 0};
  d.speed = {10, 0};  // angle 0: along +x
  eng::ParticleSystem* system = eng::ParticleSystem::createWithDescription(d);
  system->setEmissionRate(1000);
  system->setPositionType(eng::ParticlePositionType::Relative);
  parent->addChild(system);
  system->setRotation(90);  // clockwise: +x turns to -y
  // One second at speed 10 carries the particle 10 units, and the turned direction makes that (0,
  // -10). The comparison is approximate because rotation brings floating-point rounding.
  system->update(1);
  eng::Point p = system->getParticleWorldPosition(0);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentOnceStoppedAndEmpty) {
  eng::ParticleSystem* system = stillParticle();
  system->setAutoRemoveOnFinish(true);
  system->update(0.1f);
  system->stopSystem();
  // The particle is at most 5.1 seconds old after this step, short of its 10; the second step of 5
  // takes it to the end of its life.
  system->update(5);
  EXPECT_EQ(system->getParent(), parent.get()) << "a live particle keeps it";
  system->update(5);
  // Asked of the parent and not of the system, which may no longer exist once its parent has let
  // it go.
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ResetAfterStopEmitsAgain) {
  eng::ParticleSystem* system = stillParticle();
  system->stopSystem();
  // Stopped before its first update, the system has had no chance to emit, so the count is zero
  // and not one left over.
  system->update(0.1f);
  EXPECT_EQ(system->getParticleCount(), 0u);
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  system->update(0.1f);
  EXPECT_EQ(system->getParticleCount(), 1u);
}

}  // namespace
