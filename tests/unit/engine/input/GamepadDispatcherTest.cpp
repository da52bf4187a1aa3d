/*
 * Posts button and axis messages to a dispatcher and compares what its delegates hear, mostly as
 * text lines kept by a recorder. Axis values are remembered per player and device hash, so a
 * message for one half of a pair also carries the last value of the other half. The later tests
 * change the delegate list during a delivery, by destroying a delegate, and while another thread
 * is posting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "GamepadRecorder.h"
#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDeviceHash.h"
#include "engine/input/GamepadDispatcher.h"

namespace {

namespace android = eng::android;
using Lines = std::vector<std::string>;

class GamepadDispatcherTest : public ::testing::Test {
protected:
  void SetUp() override { dispatcher.addDelegate(&recorder); }

  // Declared before the recorder and so destroyed after it: a dying delegate unregisters itself
  // and needs a live dispatcher for that.
  eng::GamepadDispatcher dispatcher;
  GamepadRecorder recorder;
};

// A line reads: 1 for down or 0 for up, key code, player, then the hash in hexadecimal.
TEST_F(GamepadDispatcherTest, ButtonsCarryActionCodePlayerAndHash) {
  dispatcher.postButton(2, android::KEYCODE_BUTTON_A, true, 0xbeef);
  dispatcher.postButton(2, android::KEYCODE_BUTTON_A, false, 0xbeef);
  dispatcher.postButton(0, android::KEYCODE_BACK, true, 0);
  EXPECT_EQ(recorder.lines, (Lines{"btn 1 96 2 beef", "btn 0 96 2 beef", "btn 1 4 0 0"}));
}

TEST_F(GamepadDispatcherTest, AxesArriveAsPairsKeptPerDevice) {
  struct Step {
    int player;
    int axis;
    float value;
    uint32_t hash;
    std::string expected;
  };
  // The steps share one dispatcher and must run in this order. A pair is reported under one code
  // whichever half moved, so AXIS_RZ arrives as 11 and its value as y. The NaN step still shows y
  // = -0.25 from the second step, which proves that player 1 and hash 8 kept values of their own.
  const Step steps[] = {
      {0, android::AXIS_X, 0.5f, 7, "axis 0 0.5 0 0 7"},
      {0, android::AXIS_Y, -0.25f, 7, "axis 0 0.5 -0.25 0 7"},
      {1, android::AXIS_Y, 1, 7, "axis 0 0 1 1 7"},              // another player
      {0, android::AXIS_X, -1, 8, "axis 0 -1 0 0 8"},             // another model on player 0
      {0, android::AXIS_RZ, 0.75f, 7, "axis 11 0 0.75 0 7"},
      {0, android::AXIS_Z, -0.5f, 7, "axis 11 -0.5 0.75 0 7"},
      {0, android::AXIS_HAT_Y, 1, 7, "axis 15 0 1 0 7"},
      {0, android::AXIS_RTRIGGER, 0.3f, 7, "axis 17 0 0.3 0 7"},
      {0, android::AXIS_LTRIGGER, 3, 7, "axis 17 1 0.3 0 7"},       // clamped
      {0, android::AXIS_X, NAN, 7, "axis 0 0 -0.25 0 7"},           // NaN is rest
      {0, 22, -0.5f, 7, "axis 22 -0.5 0 0 7"},                      // an axis of no pair
  };
  for (const Step& step : steps) {
    // Clearing first makes the comparison prove that each post sends exactly one line.
    recorder.lines.clear();
    dispatcher.postAxis(step.player, step.axis, step.value, step.hash);
    EXPECT_EQ(recorder.lines, Lines{step.expected}) << step.expected;
  }
}

TEST_F(GamepadDispatcherTest, ForgottenDeviceStartsFromRest) {
  dispatcher.postAxis(0, android::AXIS_Y, 1, 7);
  dispatcher.forgetDevice(0, 7);
  // Drops the first post's line, so that only what follows the forgetting is compared. Had y = 1
  // been kept, the next line would read "axis 0 1 1 0 7".
  recorder.lines.clear();
  dispatcher.postAxis(0, android::AXIS_X, 1, 7);
  EXPECT_EQ(recorder.lines, Lines{"axis 0 1 0 0 7"});
}

TEST_F(GamepadDispatcherTest, DelegatesHearInRegistrationOrderOnce) {
  GamepadRecorder second;
  dispatcher.addDelegate(&second);
  // The recorder is already registered from SetUp, so this adds nothing: the count stays at 2 and
  // it hears the button once.
  dispatcher.addDelegate(&recorder);
  EXPECT_EQ(dispatcher.getDelegateCount(), 2u);
  dispatcher.postButton(0, 19, true, 1);
  EXPECT_EQ(recorder.lines.size(), 1u);
  EXPECT_EQ(second.lines.size(), 1u);
}

// Removes a delegate, or adds one, from inside a delivery.
class Meddler : public eng::GamepadDelegate {
public:
  Meddler(eng::GamepadDispatcher& dispatcher) : dispatcher_(dispatcher) {}
  void gamepadBtn(int, int, int, uint32_t) override {
    if (toRemove) dispatcher_.removeDelegate(toRemove);
    if (toAdd) dispatcher_.addDelegate(toAdd);
  }
  void gamepadAxisMoved(int, float, float, int, uint32_t) override {}

  // Null in either pointer leaves that change out.
  eng::GamepadDelegate* toRemove = nullptr;
  eng::GamepadDelegate* toAdd = nullptr;

private:
  eng::GamepadDispatcher& dispatcher_;
};

TEST_F(GamepadDispatcherTest, ChangesDuringDeliveryTakeEffectFromTheNextMessage) {
  // With the recorder gone the meddler is registered first, so it acts before the turn of the
  // delegate it removes.
  dispatcher.removeDelegate(&recorder);
  Meddler meddler(dispatcher);
  GamepadRecorder removed, added;
  meddler.toRemove = &removed;
  meddler.toAdd = &added;
  dispatcher.addDelegate(&meddler);
  dispatcher.addDelegate(&removed);
  dispatcher.postButton(0, 96, true, 1);
  // The two changes differ: a removed delegate misses even the message being delivered, while an
  // added one waits for the next.
  EXPECT_TRUE(removed.lines.empty());
  EXPECT_TRUE(added.lines.empty());
  meddler.toAdd = nullptr;
  // toRemove is still set, so this delivery also removes a delegate that is no longer registered,
  // which must do no harm.
  dispatcher.postButton(0, 96, false, 1);
  EXPECT_EQ(added.lines, Lines{"btn 0 96 0 1"});
}

TEST_F(GamepadDispatcherTest, DestroyedDelegatesUnregisterThemselves) {
  auto doomed = std::make_unique<GamepadRecorder>();
  dispatcher.addDelegate(doomed.get());
  doomed.reset();
  // Only the fixture's recorder is left. The post that follows would call into freed memory if the
  // dead delegate were still listed.
  EXPECT_EQ(dispatcher.getDelegateCount(), 1u);
  dispatcher.postButton(0, 96, true, 1);
}

// Counts calls and notes any that arrive after it was removed.
class Watcher : public eng::GamepadDelegate {
public:
  void gamepadBtn(int, int, int, uint32_t) override {
    ++calls;
    if (removed) ++callsAfterRemoval;
  }
  void gamepadAxisMoved(int, float, float, int, uint32_t) override { gamepadBtn(0, 0, 0, 0); }

  // Atomic because the posting thread's deliveries write the counters while the test's thread
  // reads them.
  std::atomic<int> calls = 0;
  std::atomic<int> callsAfterRemoval = 0;
  std::atomic<bool> removed = false;
};

TEST_F(GamepadDispatcherTest, MessagesFromAnotherThreadNeverReachARemovedDelegate) {
  Watcher watcher;
  dispatcher.removeDelegate(&recorder);
  dispatcher.addDelegate(&watcher);
  std::atomic<bool> stop = false;
  // Posts without pause until told to stop. The test waits for 100 calls, so deliveries are known
  // to be under way when the removal comes.
  std::thread poster([&] {
    for (int i = 0; !stop; ++i) dispatcher.postAxis(i % 4, android::AXIS_X, 0.5f, 9);
  });
  while (watcher.calls < 100) std::this_thread::yield();
  dispatcher.removeDelegate(&watcher);
  // Set only after removeDelegate has returned. The removal must therefore wait for a call already
  // running on the other thread; otherwise that call could see the flag and be counted as late.
  watcher.removed = true;
  // Posting from this thread as well gives a stale entry many chances to show itself.
  for (int i = 0; i < 1000; ++i) dispatcher.postButton(0, 96, true, 9);
  stop = true;
  poster.join();
  EXPECT_EQ(watcher.callsAfterRemoval, 0);
}

TEST(GamepadDeviceHash, IsFnv1aOfTheModelText) {
  EXPECT_EQ(eng::gamepadDeviceHash(""), 0x811c9dc5u);
  // One round by hand: 0x811c9dc5 is XORed with 0x61, the code of "a", and multiplied by the prime
  // 0x01000193 modulo 2^32, giving 0xe40c292c.
  EXPECT_EQ(eng::gamepadDeviceHash("a"), 0xe40c292cu);
  EXPECT_NE(eng::kKeyboardDeviceHash, 0u);
  EXPECT_NE(eng::gamepadDeviceHash("030000005e0400008e02000014010000"),
            eng::gamepadDeviceHash("030000004c050000c405000000010000"));
}

}  // namespace
