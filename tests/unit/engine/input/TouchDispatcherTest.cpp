/*
 * Sends touch phases to a dispatcher whose delegates all write to one journal, so the order of
 * calls across delegates shows as a single list. A began is offered by priority, and only
 * delegates that claim it hear the rest of that touch; a claimant that swallows also hides it from
 * those after it. Hooks in the probes run code in the middle of a delivery, which is how removing,
 * adding and destroying delegates at awkward moments is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace {

using eng::Point;
using eng::Touch;
using Journal = std::vector<std::string>;

// Writes "<name> <phase> <id>" for every call; claims unless told not to.
class Probe : public eng::TouchDelegate {
public:
  Probe(std::string name, Journal& journal, bool claims = true) : name_(std::move(name)), journal_(journal), claims_(claims) {}

  bool onTouchBegan(Touch* touch) override {
    // Noted before the hook runs, so the entry stands even if the hook unregisters this probe.
    note("began", touch);
    if (onBegan) onBegan(touch);
    return claims_;
  }
  void onTouchMoved(Touch* touch) override { note("moved", touch); }
  void onTouchEnded(Touch* touch) override {
    note("ended", touch);
    if (onEnded) onEnded(touch);
  }
  void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

  // Optional hooks; an empty one is skipped.
  std::function<void(Touch*)> onBegan;
  std::function<void(Touch*)> onEnded;

private:
  void note(const char* phase, Touch* touch) {
    journal_.push_back(name_ + " " + phase + " " + std::to_string(touch->getId()));
  }

  std::string name_;
  // Held by reference, so the journal must outlive the probe.
  Journal& journal_;
  bool claims_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
  void tap(int id) {
    dispatcher.touchesBegan(id, {10, 10});
    dispatcher.touchesEnded(id, {10, 10});
  }

  eng::TouchDispatcher dispatcher;
  Journal journal;
};

TEST_F(TouchDispatcherTest, AsksByPriorityThenRegistrationOrder) {
  Probe late("late", journal), first("first", journal), middle("middle", journal), later("later", journal);
  dispatcher.addTargetedDelegate(&late, 5, false);
  dispatcher.addTargetedDelegate(&first, -127, false);
  dispatcher.addTargetedDelegate(&middle, 0, false);
  dispatcher.addTargetedDelegate(&later, 5, false);
  // The whole call is ignored. Priority -200 would have put "late" first, and swallowing would
  // have hidden the touch from the others.
  dispatcher.addTargetedDelegate(&late, -200, true);  // already registered: keeps its place

  tap(3);
  EXPECT_EQ(journal, (Journal{"first began 3", "middle began 3", "late began 3", "later began 3", "first ended 3",
                              "middle ended 3", "late ended 3", "later ended 3"}));
}

TEST_F(TouchDispatcherTest, SwallowingHidesAClaimedTouchFromLaterDelegates) {
  struct Case {
    bool frontClaims;
    bool frontSwallows;
    Journal expected;
  };
  // Swallowing counts only together with claiming: in the second case the front delegate swallows
  // but refuses, and the back one still gets the touch.
  const Case cases[] = {
      {true, true, {"front began 1", "front ended 1"}},
      {false, true, {"front began 1", "back began 1", "back ended 1"}},
      {true, false, {"front began 1", "back began 1", "front ended 1", "back ended 1"}},
      {false, false, {"front began 1", "back began 1", "back ended 1"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    Probe front("front", journal, c.frontClaims), back("back", journal);
    dispatcher.addTargetedDelegate(&front, 0, c.frontSwallows);
    dispatcher.addTargetedDelegate(&back, 1, false);
    tap(1);
    EXPECT_EQ(journal, c.expected) << "claims " << c.frontClaims << " swallows " << c.frontSwallows;
    // Empties the list before this round's probes are destroyed and the next pair is registered.
    dispatcher.removeAllDelegates();
  }
}

TEST_F(TouchDispatcherTest, OnlyClaimantsHearLaterPhasesOfTheirOwnTouch) {
  Probe taker("taker", journal), refuser("refuser", journal, false);
  dispatcher.addTargetedDelegate(&taker, 0, false);
  dispatcher.addTargetedDelegate(&refuser, 1, false);
  dispatcher.touchesBegan(1, {0, 0});
  dispatcher.touchesMoved(1, {5, 0});
  // A touch that never began has no claimants, so its move and its end go nowhere.
  dispatcher.touchesMoved(2, {5, 0});      // never began
  dispatcher.touchesEnded(2, {5, 0});
  dispatcher.touchesCancelled(1, {6, 0});
  // The cancel already closed touch 1, and nobody hears a second ending.
  dispatcher.touchesEnded(1, {6, 0});      // already over
  EXPECT_EQ(journal, (Journal{"taker began 1", "refuser began 1", "taker moved 1", "taker cancelled 1"}));
}

TEST_F(TouchDispatcherTest, ConvertsScreenPointsAndKeepsStartAndPreviousLocations) {
  // The height of 320 is what flips y: 40 becomes 320 - 40 = 280 and 80 becomes 240, while the
  // view location stays as sent.
  eng::Director::getInstance()->setWinSize({480, 320});
  Point start, previous, now, view;
  Probe probe("p", journal);
  // The points are copied out during the call, since the touch may be reused once it is over.
  probe.onEnded = [&](Touch* t) {
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    now = t->getLocation();
    view = t->getLocationInView();
  };
  dispatcher.addTargetedDelegate(&probe, 0, true);
  dispatcher.touchesBegan(0, {20, 40});
  dispatcher.touchesMoved(0, {40, 40});
  dispatcher.touchesEnded(0, {60, 80});
  EXPECT_EQ(start, Point(20, 280));
  EXPECT_EQ(previous, Point(40, 280));
  EXPECT_EQ(now, Point(60, 240));
  EXPECT_EQ(view, Point(60, 80));
}

TEST_F(TouchDispatcherTest, ABeginForATouchStillDownCancelsTheOldOneFirst) {
  Probe probe("p", journal);
  dispatcher.addTargetedDelegate(&probe, 0, false);
  dispatcher.touchesBegan(4, {0, 0});
  // Without the cancel in between, the delegate would see two begins and never learn that the
  // first touch was lost.
  dispatcher.touchesBegan(4, {9, 9});
  EXPECT_EQ(journal, (Journal{"p began 4", "p cancelled 4", "p began 4"}));
}

TEST_F(TouchDispatcherTest, DisablingCancelsTouchesInProgressAndDropsEvents) {
  Probe probe("p", journal);
  dispatcher.addTargetedDelegate(&probe, 0, false);
  dispatcher.touchesBegan(1, {0, 0});
  dispatcher.touchesBegan(2, {0, 0});
  // Both open touches are cancelled here, so the later end of touch 1 finds nothing to close, and
  // enabling again does not bring them back.
  dispatcher.setDispatchEnabled(false);
  tap(3);
  dispatcher.touchesEnded(1, {0, 0});
  dispatcher.setDispatchEnabled(true);
  tap(5);
  EXPECT_EQ(journal, (Journal{"p began 1", "p began 2", "p cancelled 1", "p cancelled 2", "p began 5", "p ended 5"}));
}

TEST_F(TouchDispatcherTest, ChangesDuringDeliveryApplyFromTheNextEvent) {
  Probe remover("remover", journal), victim("victim", journal), newcomer("newcomer", journal);
  remover.onBegan = [&](Touch*) {
    // The victim is next in line for this very touch and yet hears nothing of it.
    dispatcher.removeDelegate(&victim);
    // Priority -1 would put the newcomer ahead of the remover, but it has to wait for the next
    // event.
    dispatcher.addTargetedDelegate(&newcomer, -1, false);
  };
  dispatcher.addTargetedDelegate(&remover, 0, false);
  dispatcher.addTargetedDelegate(&victim, 1, false);
  dispatcher.touchesBegan(1, {0, 0});
  remover.onBegan = nullptr;
  // The newcomer is listed by now but did not claim touch 1, so only the remover hears it end.
  dispatcher.touchesEnded(1, {0, 0});
  tap(2);
  EXPECT_EQ(journal, (Journal{"remover began 1", "remover ended 1", "newcomer began 2", "remover began 2",
                              "newcomer ended 2", "remover ended 2"}));
}

TEST_F(TouchDispatcherTest, DelegateRemovedWhileClaimingIsNotCalledAgain) {
  Probe quitter("quitter", journal), other("other", journal);
  // The probe still returns true and is set to swallow, but having left it counts as no claimant,
  // so "other" is offered the touch and alone hears it end.
  quitter.onBegan = [&](Touch*) { dispatcher.removeDelegate(&quitter); };
  dispatcher.addTargetedDelegate(&quitter, 0, true);
  dispatcher.addTargetedDelegate(&other, 1, false);
  tap(1);
  EXPECT_EQ(journal, (Journal{"quitter began 1", "other began 1", "other ended 1"}));
}

TEST_F(TouchDispatcherTest, DestroyedDelegatesUnregisterThemselves) {
  auto doomed = std::make_unique<Probe>("doomed", journal);
  Probe survivor("survivor", journal);
  // The survivor has the lower priority number and is called first, so the other probe, though it
  // claimed the touch, is gone before its own turn.
  survivor.onEnded = [&](Touch*) { doomed.reset(); };  // dies between two calls of one delivery
  dispatcher.addTargetedDelegate(&survivor, 0, false);
  dispatcher.addTargetedDelegate(doomed.get(), 1, false);
  tap(1);
  EXPECT_EQ(dispatcher.getDelegateCount(), 1u);
  EXPECT_EQ(journal, (Journal{"survivor began 1", "doomed began 1", "survivor ended 1"}));

  auto early = std::make_unique<Probe>("early", journal);
  dispatcher.addTargetedDelegate(early.get(), 0, false);
  EXPECT_TRUE(early->isTouchRegistered());
  // The same outside a delivery: destruction alone takes the delegate off the list.
  early.reset();
  EXPECT_EQ(dispatcher.getDelegateCount(), 1u);
}

TEST_F(TouchDispatcherTest, ARetainedTouchIsNotReusedForLaterTouches) {
  eng::RefPtr<Touch> kept;
  Probe probe("p", journal);
  probe.onBegan = [&](Touch* t) {
    // Only the first touch is kept; without the test, tap(8) would replace it.
    if (!kept) kept = t;
  };
  dispatcher.addTargetedDelegate(&probe, 0, false);
  dispatcher.touchesBegan(7, {1, 1});
  dispatcher.touchesEnded(7, {2, 2});
  tap(8);
  // The id is still 7 after touch 8 has come and gone, so the retained object was not filled with
  // the new touch's data.
  EXPECT_EQ(kept->getId(), 7);
}

TEST(TouchDispatcherInstance, IsShared) {
  EXPECT_EQ(eng::TouchDispatcher::getInstance(), eng::TouchDispatcher::getInstance());
}

}  // namespace
