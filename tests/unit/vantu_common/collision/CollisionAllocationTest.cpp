/*
 * Counts memory allocations during collision ticks and depth sorting, which must make none. Each
 * test first builds its lists, components and nodes, empties the autorelease pool, and only then
 * creates the counter. The results are checked too, so that a count of zero cannot come from work
 * that was skipped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/support/AllocationCounter.h"
#include "vantu_common/support/AllocationCounter.inc"

namespace {

// A participant that comes from 10 points to the left every frame.
class WalkingComponent : public ActorComponent {
public:
  // Derived from the current position, so the step from 95 to 105 crosses the wall's left edge at
  // x 100.
  eng::Point getPrevBasePosition() const override { return getBasePosition() - eng::Point{10, 0}; }
};

class Listener : public eng::Ref {
public:
  void onCollision(ActorComponent*, ActorComponent*) { ++calls; }
  int calls = 0;
};

eng::Node* box(const eng::Rect& rect) {
  eng::Node* node = eng::Node::create();
  node->setPosition(rect.origin);
  node->setContentSize(rect.size);
  return node;
}

TEST(CollisionAllocationTest, AFrameOfPushOutsAndSignalsAllocatesNothing) {
  auto manager = eng::makeRef<CollisionManager>();
  auto listener = eng::makeRef<Listener>();
  eng::Signal<ActorComponent*, ActorComponent*> signal;
  signal.connect(listener.get(), &Listener::onCollision);
  auto* movers = CollisionList::create("movers", 1);
  auto* walls = CollisionList::create("walls", 16);
  movers->addCollider(16, true, &signal);
  manager->addCollisionList(movers);
  manager->addCollisionList(walls);
  walls->addObject(ActorComponent::create(box({100, 0, 50, 100})));
  std::vector<eng::RefPtr<WalkingComponent>> walkers;
  for (int i = 0; i < 5; ++i) {
    walkers.push_back(eng::makeRef<WalkingComponent>());
    // Walkers stand at y 0, 10, 20, 30 and 40, within the wall's height, so each one hits it.
    walkers.back()->initActorComponent(box({105, 10.0f * i, 10, 10}));
    movers->addObject(walkers.back().get());
  }
  eng::AutoreleasePool::getInstance().drain();

  // Starts after the setup, which may allocate; placing the walkers and the tick that follows are
  // both counted.
  allocation::Counter counter;
  for (const auto& walker : walkers) walker->setBasePosition({105, walker->getBasePosition().y});
  manager->tick(1.0f / 60);
  EXPECT_EQ(counter.made(), 0u);
  EXPECT_EQ(listener->calls, 5);
  // The mover is put back 0.001 in front of the edge it crossed.
  EXPECT_NEAR(walkers[0]->getBasePosition().x, 99.999f, 1e-4f);
}

TEST(CollisionAllocationTest, DepthSortingAgainAllocatesNothing) {
  auto manager = eng::makeRef<CollisionManager>();
  auto* actors = CollisionList::create("actors", 1);
  manager->addCollisionList(actors);
  eng::RefPtr<eng::Node> layer = eng::makeRef<eng::Node>();
  for (int i = 0; i < 8; ++i) {
    eng::Node* owner = box({0, float(i % 3), 1, 1});
    layer->addChild(owner);
    actors->addObject(ActorComponent::create(owner));
  }
  // The list is still used after this, so it relies on the manager keeping it alive.
  eng::AutoreleasePool::getInstance().drain();
  // This first sort may allocate; only the repeated one is counted.
  manager->sortOwnersByDepth({1});
  // At y 5 this owner is above the others, whose heights are 0 to 2, so the next sort has real
  // work and must give it the rearmost order, 1.
  actors->getList()[0]->setBasePosition({0, 5});

  allocation::Counter counter;
  manager->sortOwnersByDepth({1});
  EXPECT_EQ(counter.made(), 0u);
  EXPECT_EQ(actors->getList()[0]->getOwner()->getZOrder(), 1);
}

}  // namespace
