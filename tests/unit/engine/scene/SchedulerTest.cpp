/*
 * Drives a scheduler with fixed frame steps and checks when callbacks fire, which elapsed time
 * they receive, and what pausing, replacing, removing or destroying targets does to that. Counter
 * is the passive target that records what reaches it, while SelfRemover changes the scheduler from
 * inside a running update. Both derive from SignalListener, so the lifetime tests can destroy
 * target and scheduler in either order and then check that neither reaches the other.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// Rounded to float, so sums of steps need not land exactly on an interval such as 0.5f; the exact
// call counts below rely on the scheduler tolerating that error.
constexpr float kStep = static_cast<float>(1.0 / 60.0);

struct Counter : SignalListener {
  void tick(float dt) {
    ++calls;
    delivered.push_back(dt);
  }
  void other(float) { ++otherCalls; }
  int calls = 0;
  int otherCalls = 0;
  std::vector<float> delivered;
};

class SchedulerTest : public ::testing::Test {
protected:
  void run(int frames, float dt = kStep) {
    for (int i = 0; i < frames; ++i) scheduler.update(dt);
  }
  // Members are destroyed in reverse order, so counter goes first, while the scheduler that may
  // still hold its entries is alive.
  Scheduler scheduler;
  Counter counter;
};

TEST_F(SchedulerTest, IntervalsCountFrames) {
  struct Case {
    const char* name;
    float interval;
    float step;
    int frames;
    int expectedCalls;
    float expectedDelivered;
  };
  const Case cases[] = {
      {"every frame", 0, kStep, 60, 60, kStep},
      {"the frame interval itself", static_cast<float>(1.0 / 60.0), kStep, 60, 60, kStep},
      {"a double rounded down", 0.0166666f, kStep, 60, 60, kStep},
      {"frames slightly short of the interval", kStep, 0.0166f, 60, 60, 0.0166f},
      {"every other frame", 1 / 30.0f, kStep, 60, 30, 2 * kStep},
      {"twice the frame rate", kStep, kStep / 2, 60, 30, kStep},
      {"half a second", 0.5f, kStep, 60, 2, 0.5f},
      {"not yet due", 1.0f, kStep, 59, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counter listener;
    // A new scheduler for each case keeps time accumulated in one from leaking into the next.
    Scheduler local;
    local.schedule(&listener, &Counter::tick, c.interval, false);
    for (int i = 0; i < c.frames; ++i) local.update(c.step);
    EXPECT_EQ(listener.calls, c.expectedCalls);
    // The tolerance is smaller than the gap of about 6.7e-5 between 0.0166 and 1/60, so this tells
    // real elapsed time from the nominal interval. With no calls expected, the loop has nothing to
    // check.
    for (float dt : listener.delivered) EXPECT_NEAR(dt, c.expectedDelivered, 1e-5f);
  }
}

TEST_F(SchedulerTest, HalfSecondFiresOnEveryThirtiethFrame) {
  scheduler.schedule(&counter, &Counter::tick, 0.5f, false);
  for (int frame = 1; frame <= 120; ++frame) {
    scheduler.update(kStep);
    // Integer division gives the calls due so far: 0 at frame 29, 1 at 30, 4 at 120. Checking
    // after each frame catches drift that a final total could hide.
    EXPECT_EQ(counter.calls, frame / 30) << "frame " << frame;
  }
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAccumulate) {
  scheduler.schedule(&counter, &Counter::tick, 0.5f, false);
  run(20);
  scheduler.pauseTarget(&counter);
  EXPECT_TRUE(scheduler.isTargetPaused(&counter));
  run(100);
  EXPECT_EQ(counter.calls, 0);
  scheduler.resumeTarget(&counter);
  // The 20 frames before the pause still count, so 9 more make 29 and the next makes 30. Had the
  // 100 paused frames counted, calls would have come during the pause.
  run(9);
  EXPECT_EQ(counter.calls, 0);
  run(1);
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(SchedulerTest, SchedulingCreatesPausedWhenAsked) {
  scheduler.schedule(&counter, &Counter::tick, 0, true);
  run(3);
  EXPECT_EQ(counter.calls, 0);
  scheduler.resumeTarget(&counter);
  run(3);
  EXPECT_EQ(counter.calls, 3);
}

TEST_F(SchedulerTest, SchedulingTwiceKeepsOneEntryWithTheNewInterval) {
  scheduler.schedule(&counter, &Counter::tick, 0, false);
  scheduler.schedule(&counter, &Counter::tick, 0.5f, false);
  EXPECT_EQ(scheduler.getScheduledCount(), 1u);
  // One call proves that the second interval replaced the first; the old entry would have fired on
  // all 30 frames.
  run(30);
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(SchedulerTest, UnscheduleOneOrAll) {
  scheduler.schedule(&counter, &Counter::tick, 0, false);
  scheduler.schedule(&counter, &Counter::other, 0, false);
  scheduler.unschedule(&counter, &Counter::tick);
  EXPECT_FALSE(scheduler.isScheduled(&counter, &Counter::tick));
  EXPECT_TRUE(scheduler.isScheduled(&counter, &Counter::other));
  run(2);
  EXPECT_EQ(counter.calls, 0);
  EXPECT_EQ(counter.otherCalls, 2);
  scheduler.unscheduleAllForTarget(&counter);
  run(2);
  EXPECT_EQ(counter.otherCalls, 2);
  EXPECT_EQ(scheduler.getScheduledCount(), 0u);
}

// Each callback edits the scheduler's entries while update() is going through them, which is where
// iteration is easiest to break.
struct SelfRemover : SignalListener {
  explicit SelfRemover(Scheduler& s) : scheduler(s) {}
  void tick(float) {
    if (++calls == 3) scheduler.unschedule(this, &SelfRemover::tick);
  }
  void addPartner(float) {
    ++calls;
    scheduler.schedule(&partner, &Counter::tick, 0, false);
  }
  void removePartner(float) {
    ++calls;
    scheduler.unscheduleAllForTarget(&partner);
  }
  Scheduler& scheduler;
  Counter partner;
  int calls = 0;
};

TEST_F(SchedulerTest, CallbackMayUnscheduleItself) {
  SelfRemover remover(scheduler);
  scheduler.schedule(&remover, &SelfRemover::tick, 0, false);
  run(10);
  EXPECT_EQ(remover.calls, 3);
  EXPECT_EQ(scheduler.getScheduledCount(), 0u);
}

TEST_F(SchedulerTest, CallbackScheduledDuringAnUpdateStartsOnTheNext) {
  SelfRemover remover(scheduler);
  scheduler.schedule(&remover, &SelfRemover::addPartner, 0, false);
  run(1);
  EXPECT_EQ(remover.partner.calls, 0);
  run(1);
  // The second update calls addPartner again before this check, so rescheduling an existing entry
  // must not postpone it by another frame.
  EXPECT_EQ(remover.partner.calls, 1);
}

TEST_F(SchedulerTest, CallbackRemovedDuringAnUpdateDoesNotRunInIt) {
  SelfRemover remover(scheduler);
  // The remover is scheduled first so that it runs before its partner; zero partner calls then
  // means that the removal took effect within the same update.
  scheduler.schedule(&remover, &SelfRemover::removePartner, 0, false);
  scheduler.schedule(&remover.partner, &Counter::tick, 0, false);
  run(2);
  EXPECT_EQ(remover.calls, 2);
  EXPECT_EQ(remover.partner.calls, 0);
}

TEST_F(SchedulerTest, DestroyedTargetsAreForgotten) {
  {
    Counter shortLived;
    scheduler.schedule(&shortLived, &Counter::tick, 0, false);
    // Pausing first makes sure that destruction also clears a target that is not currently
    // running.
    scheduler.pauseTarget(&shortLived);
  }
  EXPECT_EQ(scheduler.getScheduledCount(), 0u);
  run(1);
}

TEST_F(SchedulerTest, TargetOutlivingTheSchedulerIsDetached) {
  auto outliving = std::make_unique<Counter>();
  {
    Scheduler shortLived;
    shortLived.schedule(outliving.get(), &Counter::tick, 0, false);
  }
  outliving.reset();  // must not reach the dead scheduler
}

}  // namespace
}  // namespace eng
