/*
 * Checks how an actor's action stack accepts, replaces, keeps and ends actions, and how an item's
 * clock drives loops, events and the displayed frame. Most tests put named actions from the hero's
 * descriptor on his stack, then look at the active item on top. The loop and hit-stop tests build
 * their own one-second descriptors instead, so that each expected time can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FightTestSupport.h"
#include "actors/ActionStackItem.h"
#include "actors/KovoAnimate.h"
#include "data/KovoEventDesc_Delay.h"

namespace {

class KovoAnimateTest : public FightTest {
protected:
  KovoActionDesc* action(const char* name) { return heroDesc_->getActionDesc(name); }
  KovoAnimate* stack() { return hero_->getAnimate(); }
};

// Which requests the stack accepts over which top, and what stays underneath.
TEST_F(KovoAnimateTest, AcceptanceAndInterruptRules) {
  struct Case {
    const char* top;
    const char* requested;
    bool accepted;
    size_t depth;  // items on the stack afterwards, idle at the bottom
  };
  // Depth tells replacement from stacking: 2 is idle plus one action, 3 means the old top stays
  // beneath the new one. A refused request also leaves 2, so the accepted flag and the active
  // action are checked as well.
  const Case cases[] = {
      {"LightAttack", "LightAttack2", false, 2},  // equal priority
      {"LightAttack", "LightAttack", false, 2},   // the same, not restartable
      {"LightAttack", "TakeDamage", true, 2},     // the attack is replaced
      {"TakeDamage", "Taunt", true, 2},           // priority 0 beats anything
      {"FallBack", "Idle", true, 3},              // the fall keeps running under it
      {"TakeDamage", "TakeDamage", true, 2},      // restartable: starts again
      {"Jump", "JumpAttack", true, 3},            // the jump keeps running under it
      {"Jump", "FallBack", true, 2},              // all-powerful removes a running jump
      {"Walk", "LightAttack", true, 3},           // walk waits to restart
      {"Floored", "StandUp", false, 2},           // lower priority
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.top) + " <- " + c.requested);
    // Back to idle alone, or the depth would include items left by the case before.
    hero_->resetAnimation();
    ASSERT_TRUE(stack()->addActionToStack(action(c.top)));
    EXPECT_EQ(stack()->addActionToStack(action(c.requested)), c.accepted);
    EXPECT_EQ(stack()->getActionStack().size(), c.depth);
    EXPECT_EQ(stack()->getAction(), action(c.accepted ? c.requested : c.top));
  }
}

TEST_F(KovoAnimateTest, RestartableActionRestartsFromZero) {
  ASSERT_TRUE(stack()->addActionToStack(action("TakeDamage")));
  // A time other than zero, so that a request which is accepted without restarting the action
  // would show.
  stack()->getActiveStackItem()->setTime(0.2f);
  ASSERT_TRUE(stack()->addActionToStack(action("TakeDamage")));
  EXPECT_FLOAT_EQ(stack()->getActiveStackItem()->getTime(), 0);
}

TEST_F(KovoAnimateTest, LoopSectionPlaysTheWrittenPasses) {
  auto looping = eng::makeRef<KovoActionDesc>();
  looping->setDuration(1);
  // Ten frames over one second make 0.1 s per frame. Loop start 2 is therefore 0.2 s, and loop end
  // 5 is 0.6 s because the end frame itself is still played: (5 + 1) * 0.1.
  looping->setFrames(KovoActionDesc::FrameList(10, action("Idle")->getFrames()[0]));
  looping->setLoopStart(2);
  looping->setLoopEnd(5);
  // One loop is one jump back, so the section is played twice and the signal fires once.
  looping->setLoopCount(1);
  auto item = eng::makeRef<ActionStackItem>();
  ASSERT_TRUE(item->initWithAction(looping.get()));
  int loops = 0;
  struct Counter : eng::Ref {
    int* count;
    void onLooped(KovoActionDesc*) { ++*count; }
  } counter;
  counter.count = &loops;
  item->getActionLoopedSignal().connect(&counter, &Counter::onLooped);

  item->tick(0.5f, hero_.get(), true);
  EXPECT_FLOAT_EQ(item->getLoopEnd(), 0.6f);
  item->tick(0.1f, hero_.get(), true);  // the first pass ends at 0.6 s
  EXPECT_EQ(loops, 1);
  // 0.5 + 0.1 reaches the end at 0.6 and the clock goes back to the loop start. The sum is not
  // exact in floats, hence the tolerance.
  EXPECT_NEAR(item->getTime(), 0.2f, 1e-5);
  EXPECT_FLOAT_EQ(item->getLoopStart(), 0.2f);
  // With no jump left, the end moves from 0.6 to the full duration, so the last pass also plays
  // the frames after the loop section.
  EXPECT_FLOAT_EQ(item->getLoopEnd(), 1.0f);
  // 0.2 + 0.7 is 0.9, still short of the end. The next 0.1 completes the item, which does not
  // count as another loop.
  item->tick(0.7f, hero_.get(), true);
  EXPECT_FALSE(item->getIsCompleted());
  item->tick(0.1f, hero_.get(), true);  // the second pass runs on to 1.0 s
  EXPECT_TRUE(item->getIsCompleted());
  EXPECT_EQ(loops, 1);
}

// Counts its activations; its time is set by the test.
class CountingEvent : public KovoEventDesc {
public:
  explicit CountingEvent(float time) : KovoEventDesc(kKET_None) { setTime(time); }
  void activate(KovoActionDesc*, KovoActor*) override { ++count; }
  int count = 0;
};

TEST_F(KovoAnimateTest, HitStopFreezesTheClockButNotEveryTickEvents) {
  // A negative time makes the event fire at each tick instead of at one point of the clock.
  auto everyTick = eng::makeRef<CountingEvent>(-1);
  auto atStop = eng::makeRef<CountingEvent>(0.5f);
  auto stop = eng::makeRef<KovoEventDesc_Delay>();
  stop->setTime(0.5f);
  stop->setDelay(0.05f);
  auto punch = eng::makeRef<KovoActionDesc>();
  punch->setDuration(1);
  punch->setPriority(5);
  // The stop is listed before the other event at 0.5, which must still fire in the tick that
  // starts the stop.
  punch->setEvents({everyTick, stop, atStop});
  ASSERT_TRUE(stack()->addActionToStack(punch.get()));

  for (int i = 0; i < 5; ++i) stack()->tick(0.1f);  // reaches 0.5: the hit-stop starts
  const float frozenAt = stack()->getActiveStackItem()->getTime();
  // The clock is held slightly past 0.5, not on it. The last check shows that the event at 0.5
  // does not fire again once time moves on.
  EXPECT_GT(frozenAt, 0.5f);
  EXPECT_LT(frozenAt, 0.5001f);
  EXPECT_EQ(atStop->count, 1);
  const int ticksBefore = everyTick->count;
  // Four ticks add up to 0.04 s, less than the delay of 0.05 s, so the clock has to stand still
  // throughout.
  for (int i = 0; i < 4; ++i) stack()->tick(0.01f);
  EXPECT_FLOAT_EQ(stack()->getActiveStackItem()->getTime(), frozenAt);
  EXPECT_EQ(everyTick->count, ticksBefore + 4);
  EXPECT_EQ(atStop->count, 1);
  // This brings the total to 0.06 s and ends the stop; the full tick after it must then move the
  // clock.
  stack()->tick(0.02f);  // the stop is over after 0.05 s
  stack()->tick(0.1f);
  EXPECT_GT(stack()->getActiveStackItem()->getTime(), frozenAt);
  EXPECT_EQ(atStop->count, 1);
}

TEST_F(KovoAnimateTest, WalkEndsWithTheStickAndIdleStartsAgain) {
  hero_->setMovementInput({1, 0});
  frames(30);
  EXPECT_EQ(activeType(hero_.get()), kKAT_Walk);
  hero_->setMovementInput({});
  frames(1);
  EXPECT_EQ(activeType(hero_.get()), kKAT_Idle);
  // Less than two frames on the clock shows that idle began anew and did not resume from before
  // the walk.
  EXPECT_LT(stack()->getActiveStackItem()->getTime(), 2 * kFrame);
}

// Whichever way the held actor's side of a grab ends, the holder lets go.
TEST_F(KovoAnimateTest, LinkedGrabActionsEndTogether) {
  // Both endings act on the thug only, while the checks look at the hero.
  const std::function<void()> endings[] = {
      [&] { thug_->getAnimate()->stopActionsOfType(kKAT_Grabbed); },
      [&] { thug_->reset(); },
  };
  for (const auto& end : endings) {
    hero_->reset();
    thug_->reset();
    ASSERT_TRUE(hero_->getAnimate()->addActionToStack(action("Grab")));
    ASSERT_TRUE(thug_->getAnimate()->addActionToStack(thugDesc_->getActionDesc("Grabbed")));
    // Both actions must already be on top of their stacks, since it is the active action that gets
    // linked. Each side is linked to the other by its own call.
    hero_->getAnimate()->linkActiveAction(thug_->getAnimate());
    thug_->getAnimate()->linkActiveAction(hero_->getAnimate());
    end();
    EXPECT_FALSE(hero_->isActionTypeOf(kKAT_Grab, true));
    EXPECT_EQ(hero_->getAnimate()->getLinkedOtherAnimate(), nullptr);
  }
}

TEST_F(KovoAnimateTest, DisplayedFrameFollowsTheClock) {
  KovoActionDesc* idle = action("Idle");
  // Close enough to the end to fall in the last frame. No tick follows, so the display is brought
  // up to date by hand.
  stack()->getActiveStackItem()->setTime(idle->getDuration() * 0.99f);
  stack()->updateDisplayFrame();
  EXPECT_TRUE(hero_->isFrameDisplayed(idle->getFrames().back().get()));
}

}  // namespace
