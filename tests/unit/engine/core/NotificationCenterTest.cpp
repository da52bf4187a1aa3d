/*
 * Registers member functions under names in the shared centre, posts those names and counts the
 * calls. Registrations live in the centre, not in a test, so each test ends them: one by one, all
 * at once for an observer, or through the observer's death.
 */
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using eng::NotificationCenter;

namespace {

// The SignalListener base is what lets the centre learn of an observer's destruction. Two counters
// tell which method was called.
struct Observer : eng::SignalListener {
  int first = 0;
  int second = 0;
  void onFirst() { ++first; }
  void onSecond() { ++second; }
};

// Each test uses names of its own: the centre is process-wide.
TEST(NotificationCenter, PostReachesOnlyTheObserversOfThatName) {
  NotificationCenter& center = NotificationCenter::getInstance();
  Observer a, b;
  center.addObserver(&a, &Observer::onFirst, "routing.first");
  center.addObserver(&b, &Observer::onFirst, "routing.first");
  center.addObserver(&b, &Observer::onSecond, "routing.second");

  center.postNotification("routing.first");
  // Posting a name that has no observers is allowed and does nothing.
  center.postNotification("routing.nobody");

  EXPECT_EQ(a.first, 1);
  EXPECT_EQ(b.first, 1);
  EXPECT_EQ(b.second, 0);
  center.removeAllObservers(&a);
  center.removeAllObservers(&b);
}

TEST(NotificationCenter, RemovedObserversAreNotCalled) {
  NotificationCenter& center = NotificationCenter::getInstance();
  Observer observer;
  center.addObserver(&observer, &Observer::onFirst, "removal.one");
  center.addObserver(&observer, &Observer::onSecond, "removal.one");
  center.addObserver(&observer, &Observer::onFirst, "removal.other");

  center.removeObserver(&observer, &Observer::onSecond, "removal.one");
  center.postNotification("removal.one");
  // Removal matches observer, method and name together, so onFirst stays registered under the same
  // name.
  EXPECT_EQ(observer.first, 1);
  EXPECT_EQ(observer.second, 0);

  center.removeAllObservers(&observer);
  center.postNotification("removal.one");
  center.postNotification("removal.other");
  // The count stays at 1 because neither of the last two posts reached the observer, whichever
  // name it was registered under.
  EXPECT_EQ(observer.first, 1);
  EXPECT_EQ(center.getObserverCount("removal.other"), 0u);
}

TEST(NotificationCenter, AnObserverThatDiesIsForgotten) {
  NotificationCenter& center = NotificationCenter::getInstance();
  auto observer = std::make_unique<Observer>();
  center.addObserver(observer.get(), &Observer::onFirst, "death");
  EXPECT_EQ(center.getObserverCount("death"), 1u);
  // No removal call is made here; destruction alone has to drop the registration.
  observer.reset();
  EXPECT_EQ(center.getObserverCount("death"), 0u);
  center.postNotification("death");  // must not call the dead observer
}

}  // namespace
