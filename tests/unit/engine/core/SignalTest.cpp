/*
 * Connects listeners to signals, emits values and counts the calls, with most of the weight on
 * lifetimes. A listener may die before or during an emission, a signal may die before its
 * listener, and connections may be added or dropped by a listener while it is being called. Call
 * counts and the connection count show that both sides stay in step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Signal.h"

using eng::Signal;
using eng::SignalListener;

namespace {

struct Counter : SignalListener {
  int calls = 0;
  int last = 0;
  void onValue(int v) { ++calls; last = v; }
  // Adding 10 keeps the two methods apart in one counter: 11 means one call of each, and 12 one
  // more onValue.
  void onOther(int v) { calls += 10; }
};

struct SelfRemover : SignalListener {
  Signal<int>* signal = nullptr;
  int calls = 0;
  void onValue(int) {
    ++calls;
    // Changes the connections while the signal is still going through them.
    signal->disconnect(this, &SelfRemover::onValue);
  }
};

struct Killer : SignalListener {
  // Points at the test's own unique_ptr, so the test can see that the victim is gone.
  std::unique_ptr<Counter>* victim = nullptr;
  void onValue(int) { victim->reset(); }
};

}  // namespace

TEST(Signal, ConnectingTheSamePairTwiceCallsItOnce) {
  Signal<int> signal;
  Counter c;
  signal.connect(&c, &Counter::onValue);
  signal.connect(&c, &Counter::onValue);
  signal.emit(7);
  EXPECT_EQ(c.calls, 1);
  EXPECT_EQ(c.last, 7);
  EXPECT_EQ(signal.getConnectionCount(), 1u);
}

TEST(Signal, DifferentMethodsOfOneObjectAreSeparateConnections) {
  Signal<int> signal;
  Counter c;
  signal.connect(&c, &Counter::onValue);
  signal.connect(&c, &Counter::onOther);
  signal.emit(1);
  EXPECT_EQ(c.calls, 11);
  signal.disconnect(&c, &Counter::onOther);
  signal.emit(1);
  EXPECT_EQ(c.calls, 12);
}

TEST(Signal, DestroyedListenerIsNeverCalled) {
  Signal<int> signal;
  auto c = std::make_unique<Counter>();
  signal.connect(c.get(), &Counter::onValue);
  c.reset();
  signal.emit(1);  // would touch freed memory under ASan if still connected
  EXPECT_EQ(signal.getConnectionCount(), 0u);
}

TEST(Signal, ListenerDestroyedDuringEmissionIsNotCalledAfterwards) {
  Signal<int> signal;
  auto victim = std::make_unique<Counter>();
  Killer killer;
  killer.victim = &victim;
  // Both orders: the killer may run before or after the victim.
  signal.connect(&killer, &Killer::onValue);
  signal.connect(victim.get(), &Counter::onValue);
  signal.emit(1);
  EXPECT_EQ(victim, nullptr);
  // The killer runs again with an empty pointer, where reset does nothing. The one connection left
  // is its own.
  signal.emit(2);
  EXPECT_EQ(signal.getConnectionCount(), 1u);
}

TEST(Signal, DisconnectingDuringEmissionIsSafe) {
  Signal<int> signal;
  SelfRemover a, b;
  a.signal = b.signal = &signal;
  Counter c;
  // The self-removing listeners sit on both sides of the counter, so a removal that made the walk
  // skip an entry would show in c.calls.
  signal.connect(&a, &SelfRemover::onValue);
  signal.connect(&c, &Counter::onValue);
  signal.connect(&b, &SelfRemover::onValue);
  signal.emit(1);
  signal.emit(2);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(c.calls, 2);
}

TEST(Signal, SignalDestroyedBeforeListenerLeavesListenerClean) {
  Counter c;
  {
    Signal<int> signal;
    signal.connect(&c, &Counter::onValue);
  }
  // The listener outlives the first signal and must have dropped its link to it, both for this new
  // connection and for its own destruction later.
  Signal<int> other;
  other.connect(&c, &Counter::onValue);
  other.emit(3);
  EXPECT_EQ(c.calls, 1);
}

TEST(Signal, ConnectionMadeDuringEmissionRunsFromTheNextEmission) {
  struct Adder : SignalListener {
    Signal<int>* signal = nullptr;
    Counter* late = nullptr;
    void onValue(int) { signal->connect(late, &Counter::onValue); }
  };
  Signal<int> signal;
  Counter late;
  Adder adder;
  adder.signal = &signal;
  adder.late = &late;
  signal.connect(&adder, &Adder::onValue);
  signal.emit(1);
  EXPECT_EQ(late.calls, 0);
  // Adder connects the same pair again here, which adds nothing; late is called through the
  // connection made during the first emission.
  signal.emit(2);
  EXPECT_EQ(late.calls, 1);
}
