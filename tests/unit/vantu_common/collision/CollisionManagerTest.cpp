/*
 * Tests how the collision manager pushes movers out of walls, signals overlaps, finds lists by
 * type and orders owners by depth. The fixture adds three lists to a manager and connects a
 * recorder to one signal, but sets no rules: a test first calls addCollider on a list, then adds
 * members, then runs tick(). Movers carry a previous position set by the test, because push-out
 * depends on the edges crossed between it and the current one. Further tests cover line checks,
 * the link between component and owner, and the invariants that stop the program.
 */
#include "vantu_common/collision/CollisionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

// The fixture makes no list of type 64, which the tests use as a type that cannot be found.
constexpr unsigned kMovers = 1;
constexpr unsigned kWalls = 16;
constexpr unsigned kTriggers = 32;

// A participant that remembers where it stood before the frame's move.
class MovingComponent : public ActorComponent {
public:
  eng::Point getPrevBasePosition() const override { return previous; }
  // Set by the test and not updated by tick(), so a second tick sees the same move again.
  eng::Point previous;
};

// Records the pairs a collision signal reports.
class PairRecorder : public eng::Ref {
public:
  void onCollision(ActorComponent* a, ActorComponent* b) { pairs.push_back({a, b}); }
  std::vector<std::pair<ActorComponent*, ActorComponent*>> pairs;
};

class CollisionManagerTest : public testing::Test {
protected:
  // The order of the types matters: lists[1] is the wall list, which the lookup test relies on.
  // The recorder hears only the rules that are given this signal.
  void SetUp() override {
    signal.connect(recorder.get(), &PairRecorder::onCollision);
    for (unsigned type : {kMovers, kWalls, kTriggers}) {
      lists.push_back(eng::makeRef<CollisionList>());
      lists.back()->initWithType("list", type);
      manager->addCollisionList(lists.back().get());
    }
  }
  // Runs before the fixture's members are destroyed, so the pool is emptied while the manager,
  // lists and world still hold their objects.
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  CollisionList* list(unsigned type) { return manager->getCollisionList(type); }

  // A node of `size` at `position` under `parent`, with a component in list `type`.
  template <typename Component = ActorComponent>
  Component* addMember(unsigned type, eng::Rect box, eng::Node* parent = nullptr) {
    eng::Node* node = eng::Node::create();
    node->setPosition(box.origin);
    node->setContentSize(box.size);
    (parent ? parent : world.get())->addChild(node);
    auto component = eng::makeRef<Component>();
    component->initActorComponent(node);
    // The list's reference keeps the component alive once the local RefPtr is gone, so the
    // returned pointer is good only while the component stays in the list.
    list(type)->addObject(component.get());
    return component.get();
  }

  // A 10 x 10 mover that went from `from` to `to` this frame.
  MovingComponent* addMover(eng::Point from, eng::Point to) {
    // Movers are children of the world node, whose space matches world coordinates, so `from` and
    // `to` can be compared directly with the wall's edges.
    auto* mover = addMember<MovingComponent>(kMovers, {to, {10, 10}});
    mover->previous = from;
    return mover;
  }

  eng::RefPtr<eng::Node> world = eng::makeRef<eng::Node>();
  eng::RefPtr<CollisionManager> manager = eng::makeRef<CollisionManager>();
  std::vector<eng::RefPtr<CollisionList>> lists;
  eng::RefPtr<PairRecorder> recorder = eng::makeRef<PairRecorder>();
  eng::Signal<ActorComponent*, ActorComponent*> signal;
};

struct PushOutCase {
  const char* name;
  eng::Point from;
  eng::Point to;
  eng::Point expected;
};

class CollisionPushOutTest : public CollisionManagerTest, public testing::WithParamInterface<PushOutCase> {};

// The wall spans x 100..150, y 0..100.
TEST_P(CollisionPushOutTest, PutsTheMoverBackInFrontOfEveryEdgeItCrossed) {
  const PushOutCase& c = GetParam();
  list(kMovers)->addCollider(kWalls, true, nullptr);
  addMember(kWalls, {100, 0, 50, 100});
  MovingComponent* mover = addMover(c.from, c.to);
  // The push-outs found in a tick are gathered as an offset and applied in the same tick, which is
  // why the offset and the dirty flag must be clear afterwards.
  manager->tick(1.0f / 60);
  EXPECT_NEAR(mover->getBasePosition().x, c.expected.x, 1e-4f);
  EXPECT_NEAR(mover->getBasePosition().y, c.expected.y, 1e-4f);
  EXPECT_FALSE(mover->getCollisionDirty());
  EXPECT_EQ(mover->getCollisionResolveOffset(), eng::Point{});
}

// A crossing is judged by the mover's base point, not its 10 x 10 box: at x 95 the box already
// reaches 105, yet the mover counts as in front of the edge at 100. It is put back 0.001 before
// that edge, at 99.999. In the last case the top edge asks for 100.001 + 5 = 105.001 and the
// bottom edge for 0.001 + 5 = 5.001; together they lift y from -5 to 105.002. Without a move no
// edge is crossed, so a mover standing inside stays there.
INSTANTIATE_TEST_SUITE_P(
    Walls, CollisionPushOutTest,
    testing::Values(PushOutCase{"IntoTheLeftEdge", {95, 50}, {105, 50}, {99.999f, 50}},
                    PushOutCase{"DiagonallyKeepsTheMoveAlongTheWall", {95, 50}, {105, 60}, {99.999f, 60}},
                    PushOutCase{"AlongTheWallIsNotStopped", {99.999f, 50}, {99.999f, 70}, {99.999f, 70}},
                    PushOutCase{"DownOntoTheTopEdge", {120, 105}, {120, 95}, {120, 100.001f}},
                    PushOutCase{"StandingStillInsideStays", {120, 50}, {120, 50}, {120, 50}},
                    // Down through the top and the bottom edge in one frame: both push-outs add up.
                    PushOutCase{"ThroughTwoEdgesAddsBoth", {120, 150}, {145, -5}, {145, 105.002f}}),
    [](const testing::TestParamInfo<PushOutCase>& info) { return info.param.name; });

TEST_F(CollisionManagerTest, PushOutWorksAcrossSpaces) {
  list(kMovers)->addCollider(kWalls, true, nullptr);
  eng::Node* backdrop = eng::Node::create();
  backdrop->setPosition(40, 0);
  backdrop->setScale(2);
  world->addChild(backdrop);
  // The backdrop maps x 30 to 40 + 2 * 30 = 100 and doubles the width of 25 to 50, so using the
  // wall's local numbers would miss the edge.
  addMember(kWalls, {30, 0, 25, 50}, backdrop);  // x 100..150 in the world
  MovingComponent* mover = addMover({95, 50}, {105, 50});
  manager->tick(0);
  EXPECT_NEAR(mover->getBasePosition().x, 99.999f, 1e-4f);
}

struct VisibilityCase {
  bool moverVisible;
  bool wallVisible;
};

class CollisionVisibilityTest : public CollisionManagerTest, public testing::WithParamInterface<VisibilityCase> {};

// The rule both resolves and signals, so one tick shows that hiding either owner turns off both
// effects.
TEST_P(CollisionVisibilityTest, InvisibleOwnersAreNeitherTestedNorResolved) {
  list(kMovers)->addCollider(kWalls, true, &signal);
  ActorComponent* wall = addMember(kWalls, {100, 0, 50, 100});
  MovingComponent* mover = addMover({95, 50}, {105, 50});
  wall->getOwner()->setVisible(GetParam().wallVisible);
  mover->getOwner()->setVisible(GetParam().moverVisible);
  manager->tick(0);
  EXPECT_EQ(mover->getBasePosition(), (eng::Point{105, 50}));
  EXPECT_TRUE(recorder->pairs.empty());
}

INSTANTIATE_TEST_SUITE_P(Owners, CollisionVisibilityTest,
                         testing::Values(VisibilityCase{false, true}, VisibilityCase{true, false}));


TEST_F(CollisionManagerTest, ATriggerSignalsEveryOverlappingPairEachFrameWithoutMovingTheMover) {
  // With `false` as the second argument the rule only signals, and the mover keeps its position
  // inside the trigger.
  list(kMovers)->addCollider(kTriggers, false, &signal);
  ActorComponent* inside = addMember(kTriggers, {100, 0, 50, 100});
  addMember(kTriggers, {300, 0, 50, 100});  // far away
  MovingComponent* mover = addMover({95, 50}, {105, 50});
  manager->tick(0);
  manager->tick(0);
  using Pair = std::pair<ActorComponent*, ActorComponent*>;
  // The mover comes first in the pair, as the member of the list that holds the rule, and the pair
  // is reported again on the second tick.
  EXPECT_EQ(recorder->pairs, (std::vector<Pair>{{mover, inside}, {mover, inside}}));
  EXPECT_EQ(mover->getBasePosition(), (eng::Point{105, 50}));
}

// A handler that empties the list being walked, as a level script may.
class ListClearer : public eng::Ref {
public:
  void onCollision(ActorComponent*, ActorComponent*) {
    ++calls;
    // Empties both lists from inside the signal, while tick() is still walking through them.
    for (CollisionList* list : lists) list->clear();
  }
  std::vector<CollisionList*> lists;
  int calls = 0;
};

TEST_F(CollisionManagerTest, HandlersMayEmptyTheListsWhileTheyAreTested) {
  list(kMovers)->addCollider(kTriggers, false, &signal);
  auto clearer = eng::makeRef<ListClearer>();
  clearer->lists = {list(kMovers), list(kTriggers)};
  signal.connect(clearer.get(), &ListClearer::onCollision);
  addMember(kTriggers, {100, 0, 50, 100});
  addMember(kTriggers, {100, 0, 50, 100});
  addMover({95, 50}, {105, 50});
  addMover({95, 50}, {105, 50});
  // Once the pool is empty, clearing the lists in the handler can drop the last references to
  // components in the middle of the walk.
  eng::AutoreleasePool::getInstance().drain();
  manager->tick(0);
  // Two movers and two triggers could give four pairs, but the first signal empties both lists and
  // the walk must end there.
  EXPECT_EQ(clearer->calls, 1);
  EXPECT_TRUE(list(kMovers)->getList().empty());
}

TEST_F(CollisionManagerTest, OnlyListsWithRulesAreTested) {
  lists.push_back(eng::makeRef<CollisionList>());
  lists.back()->initWithType("enemy", 2);
  manager->addCollisionList(lists.back().get());
  addMember(kWalls, {100, 0, 50, 100});
  // The same move into the wall as in the push-out cases, but list 2 was given no collider, so the
  // enemy stays at 105.
  auto* enemy = addMember<MovingComponent>(2, {{105, 50}, {10, 10}});
  enemy->previous = {95, 50};
  manager->tick(0);
  EXPECT_EQ(enemy->getBasePosition(), (eng::Point{105, 50}));
}

TEST_F(CollisionManagerTest, ListsAreFoundByTypeInTheOrderAdded) {
  EXPECT_EQ(manager->getCollisionLists().size(), 3u);
  EXPECT_EQ(list(kWalls)->getCollisionType(), kWalls);
  EXPECT_EQ(manager->getCollisionList(64), nullptr);
  auto second = eng::makeRef<CollisionList>();
  second->initWithType("second", kWalls);
  // The manager already holds three lists, and adding the fourth returns 4.
  EXPECT_EQ(manager->addCollisionList(second.get()), 4);
  // With two lists of the same type, the one added first is found.
  EXPECT_EQ(manager->getCollisionList(kWalls), lists[1].get());
}

TEST_F(CollisionManagerTest, MembersAreKeptOnceAndRemovingAStrangerDoesNothing) {
  ActorComponent* member = addMember(kWalls, {0, 0, 1, 1});
  auto stranger = eng::makeRef<ActorComponent>();
  // Adding a member a second time leaves a single entry, so the one removal below is enough to
  // empty the list.
  list(kWalls)->addObject(member);
  list(kWalls)->removeObject(stranger.get());
  ASSERT_EQ(list(kWalls)->getList().size(), 1u);
  list(kWalls)->removeObject(member);
  EXPECT_TRUE(list(kWalls)->getList().empty());
}

using CollisionManagerDeathTest = CollisionManagerTest;

// EXPECT_DEATH runs its statement in a child process and matches the text against the error
// output, so a stopped call does not disturb the checks after it.
TEST_F(CollisionManagerDeathTest, BrokenInvariantsStopTheProgram) {
  EXPECT_DEATH(manager->getCollisionList(0), "id > 0");
  EXPECT_DEATH(manager->addCollisionList(nullptr), "list != nullptr");
  EXPECT_DEATH(list(kWalls)->addObject(nullptr), "component != nullptr");
  EXPECT_DEATH(list(kWalls)->removeObject(nullptr), "component != nullptr");
  EXPECT_DEATH(ActorComponent::create(nullptr), "owner != nullptr");
  // A rule may name a type that has no list. The missing list is noticed only by tick(), even
  // though the mover list is empty here.
  list(kMovers)->addCollider(64, true, nullptr);
  EXPECT_DEATH(manager->tick(0), "other != nullptr");
}

struct LineCase {
  const char* name;
  eng::Point from;
  eng::Point to;
  bool visible;
  bool crosses;
};

class CollisionLineTest : public CollisionManagerTest, public testing::WithParamInterface<LineCase> {};

// The box spans x 100..150, y 0..100 in its parent's space.
TEST_P(CollisionLineTest, CrossesAnEdgeOfAVisibleMember) {
  const LineCase& c = GetParam();
  addMember(kWalls, {100, 0, 50, 100})->getOwner()->setVisible(c.visible);
  EXPECT_EQ(list(kWalls)->testLineCollision(c.from, c.to), c.crosses);
}

// Only crossing an edge counts, so a segment wholly inside gives false although it lies within the
// box. "IntoTheTop" passes y 100 on its way from 150 to 90, while "EndingShortOfTheBox" stops at
// 99, before the edge at 100.
INSTANTIATE_TEST_SUITE_P(
    Segments, CollisionLineTest,
    testing::Values(LineCase{"ThroughTheBox", {50, 50}, {200, 50}, true, true},
                    LineCase{"IntoTheTop", {120, 150}, {120, 90}, true, true},
                    LineCase{"EndingShortOfTheBox", {50, 50}, {99, 50}, true, false},
                    LineCase{"PassingBelow", {50, -10}, {200, -5}, true, false},
                    LineCase{"WhollyInside", {110, 10}, {140, 90}, true, false},
                    LineCase{"ThroughAnInvisibleBox", {50, 50}, {200, 50}, false, false}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The component holds a reference to its owner, which makes the count 2, but the owner's pointer
// back holds none; otherwise the two would keep each other alive. That pointer must be cleared
// when the component is destroyed.
TEST(ActorComponentTest, TheOwnerPointsBackUntilTheComponentGoes) {
  eng::RefPtr<eng::Node> owner = eng::makeRef<eng::Node>();
  {
    auto component = eng::makeRef<ActorComponent>();
    component->initActorComponent(owner.get());
    EXPECT_EQ(ActorComponent::fromOwner(owner.get()), component.get());
    EXPECT_EQ(owner->getReferenceCount(), 2u);
  }
  EXPECT_EQ(ActorComponent::fromOwner(owner.get()), nullptr);
  EXPECT_EQ(owner->getReferenceCount(), 1u);
}

TEST_F(CollisionManagerTest, OwnersHigherUpAreDrawnBehindEqualDepthsKeepTheirOrder) {
  // Collected movers first, then triggers; walls are left out.
  ActorComponent* front = addMember(kMovers, {0, 10, 1, 1});
  ActorComponent* back = addMember(kMovers, {0, 90, 1, 1});
  ActorComponent* middleFirst = addMember(kMovers, {0, 50, 1, 1});
  ActorComponent* middleSecond = addMember(kTriggers, {0, 50, 1, 1});
  ActorComponent* wall = addMember(kWalls, {0, 70, 1, 1});
  wall->getOwner()->setZOrder(-3);
  // Members of the named lists are sorted together by falling y and numbered from 1: 90 gets 1,
  // the two at 50 get 2 and 3 in the order collected, and 10 gets 4. Type 64 has no list and is
  // passed over here, unlike in tick().
  manager->sortOwnersByDepth({kMovers, kTriggers, 64});
  EXPECT_EQ(back->getOwner()->getZOrder(), 1);
  EXPECT_EQ(middleFirst->getOwner()->getZOrder(), 2);
  EXPECT_EQ(middleSecond->getOwner()->getZOrder(), 3);
  EXPECT_EQ(front->getOwner()->getZOrder(), 4);
  // Walls were not among the named types, so the order set by hand is left alone.
  EXPECT_EQ(wall->getOwner()->getZOrder(), -3);
}

}  // namespace
