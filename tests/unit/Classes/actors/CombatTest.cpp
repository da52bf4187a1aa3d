/*
 * Tests what blows do to fighters: who is reached, how much health goes, which reaction starts,
 * and how grabs, throws, death and regeneration run their course. Some tests call doTakeDamage
 * directly to look at the target alone; others fire the hero's attack event through punch(), so
 * that reach and power count too. The longer sequences advance by game ticks until a state is
 * reached, with a frame limit that turns a hang into a failure. The fixture places the thug 13
 * points in front of the hero, and tests that need a miss move it away.
 */
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "actors/KovoAnimate.h"
#include "data/KovoEventDesc_Attack.h"

namespace {

struct Tally : eng::Ref {
  int count = 0;
  void onActor(KovoActor*) { ++count; }
};

class CombatTest : public FightTest {
protected:
  // Gives the first attack event of the action, or null if it has none. Callers use the result
  // directly, so the action they name must carry an attack event.
  KovoEventDesc_Attack* attackOf(KovoActionDesc* action) {
    for (const auto& event : action->getEvents())
      if (event->getType() == kKET_Attack) return static_cast<KovoEventDesc_Attack*>(event.get());
    return nullptr;
  }
  // The hero's light attack fired once, now.
  void punch(const char* name = "LightAttack") {
    KovoActionDesc* action = heroDesc_->getActionDesc(name);
    // A failed ASSERT leaves only this helper; the calling test carries on. The action has to
    // start first, as the event is then fired for the hero at once instead of at its own time in
    // the action.
    ASSERT_TRUE(hero_->doActionByName(name));
    attackOf(action)->activate(action, hero_.get());
  }
};

// What a hit does to a living target, by its state and the attack.
TEST_F(CombatTest, ReactionTable) {
  struct Case {
    const char* state;  // an action of the target, or "" to stand
    tKovoAttackType attack;
    bool canFallOver;
    float damage;
    tKovoActionType reaction;
    bool accepted;
  };
  const Case cases[] = {
      {"", kAttackType_Normal, true, 5, kKAT_TakeDamage, true},
      {"", kAttackType_Stun, true, 5, kKAT_Stunned, true},
      {"Stunned", kAttackType_Stun, true, 5, kKAT_FallBack, true},
      {"Stunned", kAttackType_Normal, true, 5, kKAT_TakeDamage, true},
      {"", kAttackType_KO, true, 5, kKAT_FallBack, true},
      {"", kAttackType_KO, false, 5, kKAT_TakeDamage, true},
      {"Grabbed", kAttackType_Normal, true, 5, kKAT_GrabbedImpact, true},
      {"Floored", kAttackType_Normal, true, 5, kKAT_FlooredTakeDamage, true},
      {"", kAttackType_Normal, true, 500, kKAT_FallBack, true},
      {"", kAttackType_Throw, true, 5, kKAT_Idle, true},
      {"FallBack", kAttackType_Normal, true, 5, kKAT_FallBack, false},
      {"StandUp", kAttackType_Normal, true, 5, kKAT_StandUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " attack " + std::to_string(c.attack) + " damage " + std::to_string(c.damage));
    // All rows share one thug, so each starts from a reset, and the health to compare with is read
    // after it.
    thug_->reset();
    thugDesc_->setCanFallOver(c.canFallOver);
    if (*c.state) {
      ASSERT_TRUE(thug_->doActionByName(c.state));
    }
    const float health = thug_->getHealth();
    Tally killed;
    thug_->getKilledSignal().connect(&killed, &Tally::onActor);
    EXPECT_EQ(thug_->doTakeDamage(c.damage, {}, {1, 0}, c.attack, false), c.accepted);
    EXPECT_EQ(activeType(thug_.get()), c.reaction);
    // The expected health has no floor at zero: a blow larger than what is left takes it below. A
    // refused blow must cost nothing.
    EXPECT_FLOAT_EQ(thug_->getHealth(), c.accepted ? health - c.damage : health);
    EXPECT_EQ(killed.count, c.damage >= health ? 1 : 0);
    if (c.reaction == kKAT_FallBack && c.accepted) {
      // The blow travels along {1, 0}, to the right, so it came from the left.
      EXPECT_EQ(thug_->getFacingDir(), kFacingDir_Left);  // turned to the attacker
    }
  }
  thugDesc_->setCanFallOver(true);
}

TEST_F(CombatTest, GodModeKeepsHealthButStillReacts) {
  thug_->setGodMode(true);
  const float health = thug_->getHealth();
  EXPECT_TRUE(thug_->doTakeDamage(500, {}, {1, 0}, kAttackType_Normal, false));
  EXPECT_FLOAT_EQ(thug_->getHealth(), health);
  // The same 500 points end in FallBack in the table above; here no health is lost, so it counts
  // as an ordinary hit.
  EXPECT_EQ(activeType(thug_.get()), kKAT_TakeDamage);
}

TEST_F(CombatTest, AttackHitsWithPowerTimesFactorAndHoldsBoth) {
  const float health = thug_->getHealth();
  punch();
  KovoActionDesc* action = heroDesc_->getActionDesc("LightAttack");
  const float damage = heroDesc_->getPower(kCharacter_Player, kKAT_LightAttack) * attackOf(action)->getDamageMod();
  EXPECT_FLOAT_EQ(thug_->getHealth(), health - damage);
  EXPECT_EQ(activeType(thug_.get()), kKAT_TakeDamage);
  EXPECT_TRUE(hero_->getAttackActionHitSomething());
  // A delay on the active item is the short hold after a hit. MissTellsTheAttacker expects it to
  // be 0 when nothing was reached.
  EXPECT_GT(hero_->getAnimate()->getActiveStackItem()->getDelay(), 0);
  EXPECT_EQ(impacts_->getActiveObjects()->count(), 1u);
  EXPECT_EQ(thug_->getHealthChangeLabelPool()->getActiveObjects()->count(), 1u);
}

// Who a blow reaches: depth on the floor, floored targets, friendly fire.
TEST_F(CombatTest, WhoABlowReaches) {
  struct Case {
    const char* name;
    float depth;
    const char* targetState;
    const char* attack;
    bool hit;
  };
  const Case cases[] = {
      {"same depth", 0, "", "LightAttack", true},
      {"5 points deeper", 5, "", "LightAttack", true},
      {"5.1 points deeper", 5.1f, "", "LightAttack", false},
      {"floored", 0, "Floored", "LightAttack", false},
      {"floored, ground attack", 0, "Floored", "GroundAttack", true},
      {"floored hit reaction", 0, "FlooredTakeDamage", "LightAttack", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_->reset();
    thug_->reset();
    // The hero stands at y 100, so the depth is the difference in y: a target at 105 is still hit,
    // one at 105.1 is not.
    thug_->setBasePosition({113, 100 + c.depth});
    if (*c.targetState) {
      ASSERT_TRUE(thug_->doActionByName(c.targetState));
    }
    const float health = thug_->getHealth();
    punch(c.attack);
    EXPECT_EQ(thug_->getHealth() < health, c.hit);
  }
}

TEST_F(CombatTest, FriendlyFireHitsAlliesButNeverTheAttacker) {
  // The ally has the hero's side and collision list and stands within reach together with the
  // thug, so a single punch must hurt both.
  eng::RefPtr<KovoActor> ally = spawn(heroDesc_.get(), kCharacter_Player, kPlayerList, {113, 101}, kFacingDir_Left);
  const float allyHealth = ally->getHealth();
  const float thugHealth = thug_->getHealth();
  const float ownHealth = hero_->getHealth();
  punch();
  EXPECT_LT(ally->getHealth(), allyHealth);
  EXPECT_LT(thug_->getHealth(), thugHealth);
  EXPECT_FLOAT_EQ(hero_->getHealth(), ownHealth);
  // TearDown knows only hero_ and thug_, so an extra fighter has to be taken off here.
  ally->removeFromCollisionManager();
}

TEST_F(CombatTest, MissTellsTheAttacker) {
  thug_->setBasePosition({300, 100});
  punch();
  EXPECT_FALSE(hero_->getAttackActionHitSomething());
  EXPECT_FLOAT_EQ(hero_->getAnimate()->getActiveStackItem()->getDelay(), 0);
  // The forecast must agree with the blow: no hit at x 300, a hit again once the thug is back at
  // 113.
  EXPECT_TRUE(hero_->willAttackHitActor(kKAT_LightAttack, thug_.get()) == false);
  thug_->setBasePosition({113, 100});
  EXPECT_TRUE(hero_->willAttackHitActor(kKAT_LightAttack, thug_.get()));
}

TEST_F(CombatTest, GrabAndThrowEndToEnd) {
  ASSERT_TRUE(thug_->doAction(kKAT_Stunned, false));
  // The hero starts 18 points away and walks right into the stunned thug; the contact makes the
  // grab, without an attack being asked for.
  hero_->setBasePosition({95, 100});
  hero_->setMovementInput({1, 0});
  ASSERT_TRUE(framesUntil([&] { return thug_->isActionTypeOf(kKAT_Grabbed, false); }, 60));
  EXPECT_EQ(activeType(hero_.get()), kKAT_Grab);
  EXPECT_EQ(hero_->getAnimate()->getLinkedOtherAnimate(), thug_->getAnimate());
  EXPECT_FALSE(thug_->isActionTypeOf(kKAT_Stunned, true));
  hero_->setMovementInput({});

  const float health = thug_->getHealth();
  ASSERT_TRUE(hero_->doForwardAttack());
  EXPECT_EQ(activeType(hero_.get()), kKAT_GrabThrowForward);
  ASSERT_TRUE(framesUntil([&] { return thug_->isActionTypeOf(kKAT_Thrown, false); }, 120));
  EXPECT_LE(thug_->getHealth(), health);
  EXPECT_FALSE(hero_->isActionTypeOf(kKAT_Grab, true));
  // Both conditions are needed, since falling can be true while the body is still in the air.
  ASSERT_TRUE(framesUntil([&] { return thug_->isFallingOrFloored() && !thug_->isInAir(); }, 240))
      << gKovoActionNames[activeType(thug_.get())] << " height " << thug_->getHeight();
}

TEST_F(CombatTest, ThrowWithoutAHoldDoesNothing) {
  KovoActionDesc* toss = heroDesc_->getActionDesc("GrabThrowForward");
  int hits = 0;
  struct Counter : eng::Ref {
    // A local struct cannot use the variables of the function around it, so it gets a pointer to
    // the count.
    int* hits;
    void onHit(KovoActionDesc*, KovoActor*, const eng::Point&, float) { ++*hits; }
  } counter;
  counter.hits = &hits;
  hero_->getHitActorSignal().connect(&counter, &Counter::onHit);
  for (const auto& event : toss->getEvents()) event->activate(toss, hero_.get());
  EXPECT_EQ(hits, 0);
}

TEST_F(CombatTest, DeadBodyLiesStillBlinksThenDies) {
  Tally died;
  thug_->getDiedSignal().connect(&died, &Tally::onActor);
  ASSERT_TRUE(thug_->doTakeDamage(1000, {}, {1, 0}, kAttackType_Normal, false));
  // Death has two stages: the body is dying from the fatal blow on, but isDead() and the died
  // signal come only after it has lain on the floor for a while.
  EXPECT_FALSE(thug_->isAlive());
  EXPECT_TRUE(thug_->isDying());
  EXPECT_FALSE(thug_->doTakeDamage(1, {}, {1, 0}, kAttackType_Normal, true));
  ASSERT_TRUE(framesUntil([&] { return thug_->getAnimate()->isFloored(); }));
  frames(1);
  // Taken once the body is down, this time must not move during the next 100 frames, which shows
  // that the animation is held.
  const float lastFrameTime = thug_->getAnimate()->getActiveStackItem()->getTime();
  int toggles = 0;
  bool visible = thug_->isVisible();
  for (int i = 0; i < 100; ++i) {  // 1.67 s of the 2 s hold
    frames(1);
    if (thug_->isVisible() != visible) ++toggles;
    visible = thug_->isVisible();
  }
  EXPECT_FLOAT_EQ(thug_->getAnimate()->getActiveStackItem()->getTime(), lastFrameTime);
  EXPECT_GT(toggles, 10);
  EXPECT_EQ(died.count, 0);
  // With the 101 frames already run, 60 more reach 161 frames or about 2.7 s, which is past the 2
  // s hold.
  ASSERT_TRUE(framesUntil([&] { return thug_->isDead(); }, 60));
  // A few frames more show that the signal is not sent again.
  frames(5);
  EXPECT_EQ(died.count, 1);
  EXPECT_TRUE(thug_->isVisible());
  EXPECT_TRUE(thug_->getAnimate()->isFloored());
}

TEST_F(CombatTest, RegenerationWhileStandingUpToTheMaximum) {
  thugDesc_->setHealthRegen(5);
  const float maximum = thug_->getHealth();
  thug_->setHealth(maximum - 10);
  frames(60);
  // 60 frames are one second, so 5 of the missing 10 points are back. The next 120 frames would
  // bring 10 more, but health stops at the maximum.
  EXPECT_NEAR(thug_->getHealth(), maximum - 5, 0.1f);
  frames(120);
  EXPECT_FLOAT_EQ(thug_->getHealth(), maximum);
  thug_->setHealth(maximum - 10);
  ASSERT_TRUE(thug_->doActionByName("Floored"));
  frames(30);
  // Half a second would have given 2.5 points to a standing fighter; a floored one gets none.
  EXPECT_FLOAT_EQ(thug_->getHealth(), maximum - 10);
  thugDesc_->setHealthRegen(0);
}

}  // namespace
