/*
 * Runs actions on nodes of a live scene, stepping the Director by hand, and checks the state they
 * leave and when they end. The fixture puts one node in a running scene; runAction registers an
 * action and frames() advances it through drawFrame. The first tests cover end states and timing.
 * Later ones change things from inside a call-back, while the action manager is still going
 * through its list, which is where lifetime and order matter most. The Director is a singleton, so
 * it is ended before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Sixty steps make one second, so an action of 0.5 seconds takes 30 frames. The frame counts in
// these tests follow from this.
constexpr float kStep = 1 / 60.0f;

class ActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears whatever scene and actions an earlier test may have left in the shared Director.
    director->end();
    scene = Scene::create();
    director->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  void TearDown() override { director->end(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) director->drawFrame(kStep);
  }

  Director* director = Director::getInstance();
  Scene* scene = nullptr;
  Node* node = nullptr;
};

TEST_F(ActionsTest, MoveToEndsExactlyOnTheTarget) {
  const Point end{100.3f, -7.7f};
  node->setPosition(1, 1);
  node->runAction(MoveTo::create(1, end));
  frames(30);
  // Halfway between 1 and 100.3: 1 + 99.3 / 2 = 50.65.
  EXPECT_NEAR(node->getPositionX(), 50.65f, 0.01f);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  frames(30);
  // Compared without tolerance. Sixty float steps need not add up to exactly 1, so the last step
  // has to land on the target itself and not on a value a little short of it.
  EXPECT_EQ(node->getPosition(), end);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsReachTheirEndState) {
  struct Case {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<Action*()> make;
    std::function<void(const Node&)> check;
  };
  // Each row sets up a node, makes an action and checks the result. RotateTo from 350 to 10 takes
  // the short way, +20, and stays at 370 without wrapping; RotateBy likewise ends at 10 - 400 =
  // -390. Repeat adds 10 three times, which works only if each round starts from where the last
  // one ended.
  const Case cases[] = {
      {"MoveBy", [](Node& n) { n.setPosition(5, 5); }, [] { return MoveBy::create(0.5f, {10, -20}); },
       [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{15, -15})); }},
      {"ScaleTo", [](Node& n) { n.setScale(3); }, [] { return ScaleTo::create(0.5f, 0.5f, 2); },
       [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 0.5f);
         EXPECT_EQ(n.getScaleY(), 2.0f);
       }},
      {"RotateTo the short way", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.5f, 10); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), 370, 1e-3f); }},
      {"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(0.5f, -400); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), -390, 1e-3f); }},
      {"FadeTo", [](Node& n) { n.setOpacity(10); }, [] { return FadeTo::create(0.5f, 200); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 200); }},
      {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.5f); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
      {"FadeOut", [](Node& n) {}, [] { return FadeOut::create(0.5f); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"Hide", [](Node& n) {}, [] { return Hide::create(); }, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"Show", [](Node& n) { n.setVisible(false); }, [] { return Show::create(); },
       [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
      {"ToggleVisibility", [](Node& n) {}, [] { return ToggleVisibility::create(); },
       [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"Spawn", [](Node& n) {}, [] { return Spawn::create(MoveTo::create(0.2f, {3, 4}), FadeTo::create(0.5f, 9)); },
       [](const Node& n) {
         // The move is over after 0.2 seconds and must hold its end while the fade runs on to 0.5.
         EXPECT_EQ(n.getPosition(), (Point{3, 4}));
         EXPECT_EQ(n.getOpacity(), 9);
       }},
      {"Repeat restarts from the new state", [](Node& n) {},
       [] { return Repeat::create(MoveBy::create(0.1f, {10, 0}), 3); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 30, 1e-4f); }},
      {"EaseInOut keeps the end", [](Node& n) {}, [] { return EaseInOut::create(MoveTo::create(0.5f, {7, 7}), 2); },
       [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{7, 7})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh node for each row, so no state carries over from the row before.
    Node* subject = Node::create();
    scene->addChild(subject);
    c.prepare(*subject);
    subject->runAction(c.make());
    // The longest action here lasts 0.5 seconds, or 30 frames; one more allows for rounding in the
    // summed steps.
    frames(31);
    EXPECT_EQ(subject->numberOfRunningActions(), 0u);
    c.check(*subject);
  }
}

TEST_F(ActionsTest, InstantActionsTakeEffectOnTheFirstFrame) {
  node->runAction(Hide::create());
  // runAction by itself changes nothing yet; the action is applied when the next frame steps it.
  EXPECT_TRUE(node->isVisible());
  frames(1);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, SequenceRunsItsStepsInTurn) {
  std::vector<std::pair<uint64_t, Point>> calls;
  // Notes when a call-back ran and where the node was at that moment, which shows that the move
  // before it had finished.
  auto record = [&] { calls.emplace_back(director->getTotalFrames(), node->getPosition()); };
  node->runAction(Sequence::create(MoveTo::create(0.5f, {30, 0}), CallFunc::create(record), DelayTime::create(0.5f),
                                   CallFunc::create(record), MoveBy::create(0.25f, {0, 10})));
  frames(120);
  ASSERT_EQ(calls.size(), 2u);
  // The total goes up after a frame's actions, so it still reads 29 in the thirtieth. The delay
  // adds 30 frames, which gives 59 for the second call.
  EXPECT_EQ(calls[0].first, 29u);  // during the thirtieth frame
  EXPECT_EQ(calls[0].second, (Point{30, 0}));
  EXPECT_EQ(calls[1].first, 59u);
  EXPECT_EQ(node->getPosition(), (Point{30, 10}));
}

struct Listener : Ref {
  void called() { ++calls; }
  int calls = 0;
};

TEST_F(ActionsTest, CallFuncCallsAMemberOnceAndSkipsDeadObjects) {
  RefPtr<Listener> alive = makeRef<Listener>();
  node->runAction(CallFunc::create(alive.get(), &Listener::called));
  {
    RefPtr<Listener> dying = makeRef<Listener>();
    // The delay ends around frame 6, long after this block has given up its reference. The
    // call-back therefore has to cope with a listener that may be gone by then.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(dying.get(), &Listener::called)));
  }
  frames(20);
  EXPECT_EQ(alive->calls, 1);
}

// The curve must satisfy ease(t) + ease(1 - t) = 1. The two ends are compared exactly, because an
// eased action would otherwise miss its start or target.
TEST(EaseInOut, IsSymmetricAboutTheMiddle) {
  for (float rate : {1.0f, 2.0f, 3.0f, 0.5f}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(EaseInOut::ease(0, rate), 0);
    EXPECT_NEAR(EaseInOut::ease(0.5f, rate), 0.5f, 1e-6f);
    EXPECT_EQ(EaseInOut::ease(1, rate), 1);
    for (float t : {0.1f, 0.25f, 0.4f}) EXPECT_NEAR(EaseInOut::ease(t, rate) + EaseInOut::ease(1 - t, rate), 1, 1e-5f);
  }
  // With rate 2 the first half is 0.5 * (2t)^2, so 0.25 gives 0.5 * 0.25 = 0.125. Rate 1 leaves
  // the time as it is.
  EXPECT_NEAR(EaseInOut::ease(0.25f, 2), 0.125f, 1e-6f);
  EXPECT_NEAR(EaseInOut::ease(0.3f, 1), 0.3f, 1e-6f);
}

// Two blinks in one second last 30 frames each, hidden for the first 15. Entry i holds the state
// at (i + 1) / 60 seconds. Entry 14 falls right on the quarter second, where rounding could decide
// either way, so it is not checked.
TEST_F(ActionsTest, BlinkHidesTheFirstHalfOfEachBlinkThenRestores) {
  node->runAction(Blink::create(1, 2));
  std::vector<bool> visible;
  for (int frame = 0; frame < 61; ++frame) {
    frames(1);
    visible.push_back(node->isVisible());
  }
  EXPECT_FALSE(visible[0]);    // t = 1/60
  EXPECT_FALSE(visible[13]);   // t = 14/60, before the quarter
  EXPECT_TRUE(visible[15]);    // t = 16/60
  EXPECT_FALSE(visible[31]);   // second blink starts hidden
  EXPECT_TRUE(visible[50]);
  EXPECT_TRUE(visible[60]);    // done: as before
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverNeverFinishes) {
  node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
  frames(300);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  // 300 frames are 5 seconds, or ten rounds of 0.5 seconds that move 10 each.
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
}

// The same sequence is wrapped in different containers, so the stop arrives while one or more
// outer actions are still in the middle of their own step. None of them may go on to the MoveBy
// that follows the call-back, so x stays 0.
TEST_F(ActionsTest, CallbacksMayStopTheirOwnTargetFromAnyDepth) {
  struct Case {
    const char* name;
    std::function<Action*(ActionInterval*)> wrap;
  };
  const Case cases[] = {
      {"sequence", [](ActionInterval* a) { return a; }},
      {"repeat forever", [](ActionInterval* a) { return RepeatForever::create(a); }},
      {"repeat", [](ActionInterval* a) { return Repeat::create(a, 3); }},
      {"ease", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
      {"spawn", [](ActionInterval* a) { return Spawn::create(a, MoveBy::create(1, {0, 10})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* subject = Node::create();
    scene->addChild(subject);
    auto* stopAll = CallFunc::create([subject] { subject->stopAllActions(); });
    subject->runAction(c.wrap(Sequence::create(DelayTime::create(kStep), stopAll, MoveBy::create(0.1f, {10, 0}))));
    subject->runAction(MoveBy::create(1, {0, 10}));
    frames(10);
    EXPECT_EQ(subject->getPositionX(), 0);
    // At 10 a second a move gains 1/6 per frame and would pass 1.6 in ten frames. Staying below 1
    // shows that the separate action was stopped as well.
    EXPECT_LT(subject->getPositionY(), 1);  // stopped too
    EXPECT_EQ(subject->numberOfRunningActions(), 0u);
  }
}

TEST_F(ActionsTest, CallbacksMayDestroyTheirTarget) {
  Node* doomed = node;
  // The node may be destroyed by the call-back, so the fixture's pointer is cleared to keep it
  // from dangling.
  node = nullptr;
  doomed->runAction(Sequence::create(CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                     MoveBy::create(0.1f, {10, 0})));
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, CallbacksMayDestroyOtherTargetsAndTheirActions) {
  Node* later = Node::create();
  scene->addChild(later);
  Node* survivor = Node::create();
  scene->addChild(survivor);
  // Both removals happen while the manager is stepping this node's action: one takes a whole
  // target away, the other just the actions of a target that lives on.
  node->runAction(CallFunc::create([=, this] {
    later->removeFromParent();
    director->getActionManager()->removeAllActionsFromTarget(survivor);
  }));
  // Stepped after the call-back in the same update.
  later->runAction(MoveBy::create(1, {10, 0}));
  survivor->runAction(MoveBy::create(1, {10, 0}));
  frames(3);
  EXPECT_EQ(scene->getChildrenCount(), 2u);
  EXPECT_EQ(survivor->getPositionX(), 0);
}

// The list is emptied while it is being walked. The two moves come after the call-back, so they
// must not get even one step, and both positions stay exactly 0.
TEST_F(ActionsTest, CallbacksMayRemoveEveryAction) {
  Node* other = Node::create();
  scene->addChild(other);
  node->runAction(CallFunc::create([this] { director->getActionManager()->removeAllActions(); }));
  node->runAction(MoveBy::create(1, {10, 0}));
  other->runAction(MoveBy::create(1, {10, 0}));
  frames(3);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(other->getPositionX(), 0);
  EXPECT_EQ(node->numberOfRunningActions() + other->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemovingAnActionThatOwnsAnotherTargetLeavesOtherTargetsAlone) {
  RefPtr<Node> owned = makeRef<Node>();
  // Taken now because the pointer is moved into the lambda below, which leaves owned empty.
  Node* ownedTarget = owned.get();
  Node* bystander = Node::create();
  scene->addChild(bystander);
  // Releasing the call-back destroys the node it holds, which drops its own
  // actions while the removal below is still walking this node's.
  node->runAction(CallFunc::create([owned = std::move(owned)] {}));
  node->runAction(MoveBy::create(1, {1, 0}));
  ownedTarget->runAction(MoveBy::create(1, {1, 0}));
  bystander->runAction(MoveBy::create(1, {1, 0}));
  bystander->runAction(RotateBy::create(1, 10));
  // Objects from create() are also held by the pool. Draining it leaves the manager as the holder
  // of the call-back, so that the removal below really destroys it and the node inside.
  AutoreleasePool::getInstance().drain();

  director->getActionManager()->removeAllActionsFromTarget(node);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // Both actions must survive, although another target's entry vanished in the middle of the
  // removal.
  EXPECT_EQ(bystander->numberOfRunningActions(), 2u);
}

TEST_F(ActionsTest, ARunningActionCannotRunTwice) {
  Node* other = Node::create();
  scene->addChild(other);
  Action* move = MoveBy::create(1, {10, 0});
  node->runAction(move);
  // Capturing starts after the first, valid runAction. The two refused calls, one on another node
  // and one on the same node, log one line each.
  LogCapture log;
  other->runAction(move);
  node->runAction(move);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(other->numberOfRunningActions(), 0u);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, CallbacksMayStartActions) {
  // The new move is added during an update but gets its first step in the next frame. It lasts one
  // step, so x goes from 0 straight to 5.
  node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(kStep, {5, 0})); }));
  frames(1);
  EXPECT_EQ(node->getPositionX(), 0);
  frames(1);
  EXPECT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionsTest, ManagerFindsPausesAndRemovesByTarget) {
  ActionManager* manager = director->getActionManager();
  Action* move = MoveBy::create(1, {60, 0});
  move->setTag(7);
  node->runAction(move);
  node->runAction(RepeatForever::create(RotateBy::create(1, 60)));
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);
  EXPECT_EQ(node->getActionByTag(7), move);
  EXPECT_EQ(node->getActionByTag(8), nullptr);

  node->pauseSchedulerAndActions();
  frames(10);
  EXPECT_EQ(node->getPositionX(), 0);
  node->resumeSchedulerAndActions();
  frames(10);
  // Ten frames at 60 a second move 10. The ten paused frames are not made up for afterwards, or
  // this would be 20.
  EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);

  node->stopActionByTag(7);
  // The rotation has no tag 7, so it is the one left.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  manager->removeAllActionsFromTarget(node);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitUntilTheirNodeRuns) {
  RefPtr<Node> offstage = makeRef<Node>();
  offstage->runAction(MoveBy::create(0.5f, {10, 0}));
  // The node is not in the running scene yet, so these frames must not use up any of the action's
  // time. The full 30 frames are still needed after addChild.
  frames(5);
  EXPECT_EQ(offstage->getPositionX(), 0);
  scene->addChild(offstage);
  frames(30);
  EXPECT_EQ(offstage->getPositionX(), 10);
}

TEST_F(ActionsTest, DestroyedNodesDropTheirActions) {
  {
    RefPtr<Node> doomed = makeRef<Node>();
    scene->addChild(doomed);
    doomed->runAction(RepeatForever::create(MoveBy::create(1, {1, 1})));
    // Passing false detaches the node without cleaning up its actions, so they are left to go when
    // the node is destroyed at the end of this block.
    doomed->removeFromParent(false);
  }
  frames(2);
  EXPECT_EQ(director->getActionManager()->numberOfRunningActionsInTarget(node), 0u);
}

}  // namespace
}  // namespace eng
