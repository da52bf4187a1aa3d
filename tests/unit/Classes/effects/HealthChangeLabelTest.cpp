/*
 * Takes health change labels from a pool of five, shows them over an actor and ticks them by hand
 * until they return. showFromPool moves a label from the pool to the game layer, and tickActive
 * ages the shown ones, raising and fading them over two seconds. The tests share one actor at
 * (100, 50), 30 wide and 40 high, from which the expected positions follow.
 */
#include "effects/HealthChangeLabel.h"

#include "EffectsTestSupport.h"

namespace {

class HealthChangeLabelTest : public EffectsTest {
protected:
  void SetUp() override {
    EffectsTest::SetUp();
    pool = HealthChangeLabel::createPool(5);
    ASSERT_TRUE(pool);
    actor->setPosition(100, 50);
    actor->setContentSize({30, 40});
  }

  eng::RefPtr<ObjectPool> pool;
  eng::RefPtr<eng::Node> actor = eng::makeRef<eng::Node>();
};

struct AmountCase {
  int amount;
  const char* text;
};

class HealthChangeLabelTextTest : public HealthChangeLabelTest, public testing::WithParamInterface<AmountCase> {};

// The amount is divided by ten and the fraction dropped towards zero: 125 gives "12", -37 gives
// "-3" and 9 gives "0".
TEST_P(HealthChangeLabelTextTest, ShowsATenthOfTheAmount) {
  HealthChangeLabel* label = HealthChangeLabel::showFromPool(pool.get(), actor.get(), GetParam().amount);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Amounts, HealthChangeLabelTextTest,
                         testing::Values(AmountCase{125, "12"}, AmountCase{-37, "-3"}, AmountCase{9, "0"}));

TEST_F(HealthChangeLabelTest, AppearsAboveTheActorOnTheGameLayer) {
  actor->setScaleY(2);
  HealthChangeLabel* label = HealthChangeLabel::showFromPool(pool.get(), actor.get(), 100);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getParent(), gameLayer());
  EXPECT_EQ(label->getZOrder(), HealthChangeLabel::kShownZOrder);
  // The label's height counts the actor's scale: 50 + 40 * 2 = 130.
  EXPECT_FLOAT_EQ(label->getPositionY(), 130);
  // The horizontal place varies within 2.5 to either side of the actor's x of 100, so a range is
  // checked.
  EXPECT_GE(label->getPositionX(), 97.5f);
  EXPECT_LT(label->getPositionX(), 102.5f);
}

TEST_F(HealthChangeLabelTest, RisesFadesAndReturnsToThePoolAfterItsDuration) {
  HealthChangeLabel* label = HealthChangeLabel::showFromPool(pool.get(), actor.get(), 100);
  ASSERT_TRUE(label);
  const float shownAt = label->getPositionY();
  HealthChangeLabel::tickActive(pool.get(), 1);
  // Half of the two seconds has passed, and half of 255 is cut to 127.
  EXPECT_EQ(label->getOpacity(), 127);
  EXPECT_FLOAT_EQ(label->getPositionY(), shownAt + 6);
  HealthChangeLabel::tickActive(pool.get(), 1);
  EXPECT_FALSE(label->getIsActive());
  EXPECT_EQ(label->getParent(), nullptr);
  EXPECT_EQ(pool->getAvailableObjects()->count(), 5u);
}

TEST_F(HealthChangeLabelTest, ShowingAShownLabelChangesNothing) {
  HealthChangeLabel* label = HealthChangeLabel::showFromPool(pool.get(), actor.get(), 100);
  ASSERT_TRUE(label);
  HealthChangeLabel::tickActive(pool.get(), 0.5f);
  // A second activate on a shown label is ignored. Otherwise the text would become "50" and the
  // timer would lose its 0.5 seconds.
  label->activate(actor.get(), 500);
  EXPECT_EQ(label->getString(), "10");
  EXPECT_FLOAT_EQ(label->getm_fTimer(), 0.5f);
}

TEST_F(HealthChangeLabelTest, AFullPoolOfFiveShowsNoSixth) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(HealthChangeLabel::showFromPool(pool.get(), actor.get(), 10));
  EXPECT_EQ(HealthChangeLabel::showFromPool(pool.get(), actor.get(), 10), nullptr);
}

using HealthChangeLabelDeathTest = HealthChangeLabelTest;

TEST_F(HealthChangeLabelDeathTest, TickingAHiddenLabelStopsTheProgram) {
  auto* label = dynamic_cast<HealthChangeLabel*>(pool->getAvailableObjects()->lastObject());
  ASSERT_TRUE(label);
  // The death check runs its statement in a child process, so the label and pool here stay as they
  // were.
  EXPECT_DEATH(label->tick(0.1f), "isActive_");
}

}  // namespace
