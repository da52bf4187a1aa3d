/*
 * Shows hit impacts, each a text label with a particle burst, from a pool of ten and follows them
 * until they go back. An impact is placed on the rectangle where two boxes overlap, turned along
 * the hit and then aged by the game manager's tick signal for two seconds. Unlike a direct tick on
 * the object, gameTick reaches the impacts through that signal, so they also finish when their
 * pool is gone.
 */
#include "effects/KovoImpact.h"

#include "EffectsTestSupport.h"

namespace {

class KovoImpactTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    pool = KovoImpact::createPool(10);
    ASSERT_TRUE(pool);
  }

  KovoImpact* show(const eng::Point& direction = {1, 0}, bool showParticles = true) {
    return KovoImpact::showFromPool(pool.get(), gameLayer(), {100, 50, 20, 10}, direction, "42", showParticles);
  }

  eng::RefPtr<ObjectPool> pool;
};

TEST_F(KovoImpactTest, TheEleventhHitOfTenImpactsShowsNothing) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(show());
  EXPECT_EQ(show(), nullptr);
  EXPECT_EQ(gameLayer()->getChildrenCount(), 10u);
}

TEST_F(KovoImpactTest, AShownImpactSitsOnTheOverlapAndCarriesTheText) {
  KovoImpact* impact = show({1, 0}, false);
  ASSERT_TRUE(impact);
  EXPECT_EQ(impact->getParent(), gameLayer());
  EXPECT_EQ(impact->getZOrder(), KovoImpact::kShownZOrder);
  // The centre of the overlap: 100 + 20 / 2 = 110 and 50 + 10 / 2 = 55. The overlap's full size
  // becomes the spread of the particles.
  EXPECT_EQ(impact->getPosition(), (eng::Point{110, 55}));
  EXPECT_EQ(impact->getLabel()->getString(), "42");
  EXPECT_FALSE(impact->getParticleSystem()->isVisible());
  EXPECT_EQ(impact->getParticleSystem()->getPosVar(), (eng::Point{20, 10}));
}

struct DirectionCase {
  eng::Point direction;
  float rotation;
};

class KovoImpactDirectionTest : public KovoImpactTest, public testing::WithParamInterface<DirectionCase> {};

// An upward hit, (0, 1), needs no rotation; one to the right turns the burst by -90 degrees and
// one to the left by 90.
TEST_P(KovoImpactDirectionTest, TheBurstPointsAlongTheHit) {
  KovoImpact* impact = show(GetParam().direction);
  ASSERT_TRUE(impact);
  EXPECT_NEAR(impact->getParticleSystem()->getRotation(), GetParam().rotation, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Hits, KovoImpactDirectionTest,
                         testing::Values(DirectionCase{{1, 0}, -90}, DirectionCase{{0, 1}, 0},
                                         DirectionCase{{-1, 0}, 90}));

TEST_F(KovoImpactTest, FadesOnTheGameTickAndReturnsToThePoolAfterItsDuration) {
  KovoImpact* impact = show();
  ASSERT_TRUE(impact);
  EXPECT_EQ(impact->getLabel()->getOpacity(), 255);
  gameTick(1);
  EXPECT_EQ(impact->getLabel()->getOpacity(), 127);
  EXPECT_FLOAT_EQ(impact->getLabel()->getPositionY(), 5);
  EXPECT_TRUE(impact->getIsActive());
  gameTick(1);
  EXPECT_FALSE(impact->getIsActive());
  EXPECT_EQ(impact->getParent(), nullptr);
  EXPECT_EQ(pool->getActiveObjects()->count(), 0u);
  // Reused as new.
  EXPECT_EQ(show(), impact);
  EXPECT_EQ(impact->getLabel()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(impact->getLabel()->getPositionY(), 0);
}

TEST_F(KovoImpactTest, DeactivateAllPutsEveryShownImpactAway) {
  for (int i = 0; i < 3; ++i) show();
  KovoImpact::deactivateAll(pool.get());
  EXPECT_EQ(pool->getActiveObjects()->count(), 0u);
  EXPECT_EQ(gameLayer()->getChildrenCount(), 0u);
}

TEST_F(KovoImpactTest, AnImpactOutlivingItsPoolStillGoesAway) {
  KovoImpact* impact = show();
  ASSERT_TRUE(impact);
  // The game layer still holds the impact after the pool is released. Draining the autorelease
  // pool lets go of references still pending, after which the impact must report no pool instead
  // of keeping a stale pointer.
  pool = nullptr;
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(impact->getPool(), nullptr);
  // One tick covering the full two seconds ends the impact without a pool to return to.
  gameTick(2);
  EXPECT_EQ(gameLayer()->getChildrenCount(), 0u);
}

using KovoImpactDeathTest = KovoImpactTest;

TEST_F(KovoImpactDeathTest, ShowingAShownImpactOrHidingAHiddenOneStopsTheProgram) {
  KovoImpact* impact = show();
  ASSERT_TRUE(impact);
  // This activate runs in the child process of the death check. In this process the impact is
  // still shown, so the deactivate that follows is its first and is allowed.
  EXPECT_DEATH(impact->activate(gameLayer(), {}, {1, 0}, "1", true), "!isActive_");
  impact->deactivate();
  EXPECT_DEATH(impact->deactivate(), "isActive_");
}

}  // namespace
