/*
 * Tests how a single fighter moves and chooses its actions: jumping and landing, buffered
 * requests, combo steps, turning, the collision box and the shadow. Actions sit on a stack, so an
 * attack can run on top of a jump or a grab, and the tests look either at the active item alone
 * or, with true, at the ones beneath it too. Where timing or position matters, they set it
 * directly or count frames of 1/60 s instead of waiting for it to come about.
 */
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "actors/KovoAnimate.h"
#include "data/KovoEventDesc_Attack.h"

namespace {

using KovoActorTest = FightTest;

// Records how often a signal without arguments fired.
struct Tally : eng::Ref {
  int count = 0;
  void onSignal() { ++count; }
  void onActor(KovoActor*) { ++count; }
};

TEST_F(KovoActorTest, JumpAttackRidesOnTheJumpAndBothEndOnLanding) {
  ASSERT_TRUE(hero_->doJump());
  ASSERT_TRUE(framesUntil([&] { return hero_->isInAir(); }));
  // The same request starts the ordinary light attack on the ground; in the air it becomes
  // JumpAttack, with the jump still on the stack beneath it.
  ASSERT_TRUE(hero_->doLightAttack());
  EXPECT_EQ(activeType(hero_.get()), kKAT_JumpAttack);
  EXPECT_TRUE(hero_->isActionTypeOf(kKAT_Jump, true));
  Tally landed;
  hero_->getLandedSignal().connect(&landed, &Tally::onSignal);
  ASSERT_TRUE(framesUntil([&] { return !hero_->isInAir(); }));
  // One more tick lets the stack drop both actions after the landing.
  frames(1);
  EXPECT_EQ(landed.count, 1);
  EXPECT_FALSE(hero_->isActionTypeOf(kKAT_Jump, true));
  EXPECT_FALSE(hero_->isActionTypeOf(kKAT_JumpAttack, true));
  EXPECT_EQ(activeType(hero_.get()), kKAT_Idle);
}

// A refused request waits 0.2 s for the stack to take it.
TEST_F(KovoActorTest, RefusedRequestIsBufferedForAMoment) {
  struct Case {
    int framesBusy;
    bool starts;
  };
  // 6 frames are 0.1 s, inside the 0.2 s window, so the light attack starts; 15 frames are 0.25 s,
  // so the request has lapsed.
  for (const Case c : {Case{6, true}, Case{15, false}}) {
    SCOPED_TRACE(c.framesBusy);
    hero_->reset();
    ASSERT_TRUE(hero_->doHeavyAttack());
    EXPECT_FALSE(hero_->doLightAttack());
    EXPECT_EQ(hero_->getActionQueueLength(), 1u);
    hero_->getAnimate()->getActiveStackItem()->setDelay(100);  // hold the heavy attack
    frames(c.framesBusy);
    // Idle takes the place of the held attack and frees the stack, so the next tick can start
    // whatever is still waiting.
    hero_->doActionByName("Idle");
    frames(1);
    EXPECT_EQ(activeType(hero_.get()) == kKAT_LightAttack, c.starts);
    EXPECT_EQ(hero_->getActionQueueLength(), 0u);
  }
}

TEST_F(KovoActorTest, ComboFollowsHitsWithinHalfASecond) {
  KovoActionDesc* first = heroDesc_->getActionDesc("LightAttack");
  KovoActionDesc* second = heroDesc_->getActionDesc("LightAttack2");
  EXPECT_EQ(hero_->getNextAction(kKAT_LightAttack), first);
  thug_->setBasePosition({300, 100});  // a miss does not advance the chain
  ASSERT_TRUE(hero_->doLightAttack());
  ASSERT_TRUE(framesUntil([&] { return hero_->isActionTypeOf(kKAT_Idle, false); }));
  EXPECT_EQ(hero_->getNextAction(kKAT_LightAttack), first);
  // The hit is reported by hand, which starts the half second without needing a blow to land.
  hero_->onHitAttack(first, thug_.get(), {}, 1);
  EXPECT_EQ(hero_->getNextAction(kKAT_LightAttack), second);
  EXPECT_EQ(hero_->getNextAction(kKAT_HeavyAttack), heroDesc_->getActionDesc("HeavyAttack"));
  EXPECT_EQ(hero_->getNextAction(kKAT_ForwardAttack), heroDesc_->getStartAction(kKAT_ForwardAttack));
  // 29 frames are 0.48 s, just inside the half second; the 2 frames after that make 0.52 s, and
  // the chain is back at its first attack.
  frames(29);
  EXPECT_EQ(hero_->getNextAction(kKAT_LightAttack), second);
  frames(2);
  EXPECT_EQ(hero_->getNextAction(kKAT_LightAttack), first);
}

TEST_F(KovoActorTest, KnockedDownBodyBouncesAndLandsOnce) {
  ASSERT_TRUE(thug_->doActionByName("Floored"));
  // At about 100 points a second, one tick of 0.02 s takes the body down 2 points, more than its
  // height of 1, so it lands within the first tick.
  thug_->setHeight(1);
  thug_->setInAirVelocity({40, -100});
  Tally landed;
  thug_->getLandedSignal().connect(&landed, &Tally::onSignal);
  const float dt = 0.02f;
  const float fallingSpeed = -100 + thugDesc_->getGravity() * dt / thugDesc_->getMass();
  thug_->tick(dt);
  EXPECT_FALSE(thug_->isInAir());
  EXPECT_EQ(landed.count, 1);
  // The bounce keeps a quarter of the sideways speed, 40 to 10, and turns the fall into a rise at
  // 0.3 of its speed.
  EXPECT_FLOAT_EQ(thug_->getInAirVelocity().x, 10);
  EXPECT_FLOAT_EQ(thug_->getInAirVelocity().y, -0.3f * fallingSpeed);
  thug_->tick(dt);  // back up in the air: no second landing yet
  EXPECT_EQ(landed.count, 1);
}

TEST_F(KovoActorTest, ForceIsMirroredForAnActorFacingRight) {
  hero_->applyForce({100, 200});
  // The hero faces right, so a positive x pushes it to the left, backwards; the upward part is not
  // mirrored.
  EXPECT_LT(hero_->getInAirVelocity().x, 0);
  EXPECT_GT(hero_->getInAirVelocity().y, 0);
}

TEST_F(KovoActorTest, AirAndGrabVariants) {
  struct Case {
    const char* state;
    tKovoActionType requested;
    tKovoActionType started;
  };
  const Case cases[] = {
      {"Jump", kKAT_LightAttack, kKAT_JumpAttack},
      {"Grab", kKAT_LightAttack, kKAT_GrabLightAttack},
      {"Grab", kKAT_BackAttack, kKAT_GrabThrowBack},
      {"Grab", kKAT_ForwardAttack, kKAT_GrabThrowForward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    hero_->reset();
    ASSERT_TRUE(hero_->doActionByName(c.state));
    // No frame runs here to lift the hero off the floor, so the jump is given its height by hand.
    if (std::string(c.state) == "Jump") hero_->setHeight(20);
    ASSERT_TRUE(hero_->doAction(c.requested, false));
    EXPECT_EQ(activeType(hero_.get()), c.started);
  }
}

TEST_F(KovoActorTest, TurnsOnlyWhenIdleOrWalking) {
  ASSERT_TRUE(hero_->doLightAttack());
  hero_->setNextFacingDir(kFacingDir_Left);
  frames(1);
  EXPECT_EQ(hero_->getFacingDir(), kFacingDir_Right);
  // The wish to turn is kept during the attack and carried out once it is over.
  ASSERT_TRUE(framesUntil([&] { return hero_->getFacingDir() == kFacingDir_Left; }));
  // Facing left is shown by a negative x scale.
  EXPECT_LT(hero_->getScaleX(), 0);
}

TEST_F(KovoActorTest, CollisionBoxStandsCentredOnTheFeet) {
  const eng::Rect local = hero_->getCollisionBounds();
  EXPECT_FLOAT_EQ(local.getMidX(), hero_->getContentSize().width * 0.5f);
  EXPECT_FLOAT_EQ(local.origin.y, 0);
  EXPECT_EQ(local.size, heroDesc_->getActionDesc("Idle")->getBoundsSize());
  const eng::Rect world = hero_->getCollisionBoundsInWorldSpace();
  // The hero was spawned at {100, 100}, so the box is centred on x 100 and begins at y 100.
  EXPECT_FLOAT_EQ(world.getMidX(), 100);
  EXPECT_FLOAT_EQ(world.origin.y, 100);
  EXPECT_EQ(hero_->getCollisionBoundsInParentSpace(), world);
}

TEST_F(KovoActorTest, ShadowStaysOnTheFloorAndGrowsWithTheAction) {
  KovoActionDesc* floored = thugDesc_->getActionDesc("Floored");
  ASSERT_TRUE(thug_->doActionByName("Floored"));
  thug_->setHeight(12);
  thug_->getAnimate()->getActiveStackItem()->setTime(floored->getDuration() * 0.5f);
  frames(1);
  eng::Sprite* shadow = thug_->getShadow();
  ASSERT_NE(shadow, nullptr);
  // The shadow's position is relative to the actor, which rises with its height, so the height is
  // subtracted to keep it on the floor.
  EXPECT_FLOAT_EQ(shadow->getPositionY(), thug_->getAnchorPointInPoints().y - thug_->getHeight());
  const float progress = thug_->getAnimate()->getActionProgress();
  // The scale goes in a straight line from 1 to the action's shadow scale: a shadow scale of 1.4
  // at progress 0.5 would give 1.2. Progress is read after the tick, as the tick may move it.
  EXPECT_NEAR(shadow->getScaleX(), 1 + progress * (floored->getShadowScale() - 1), 1e-4);
}

}  // namespace
