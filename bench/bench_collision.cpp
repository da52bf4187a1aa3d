/*
 * Times collision ticks, an object pool and the impacts shown from such a pool. Each benchmark
 * builds its objects and drains the autorelease pool before its loop, so that setup stays out of
 * the measurement. Each pass also puts things back as it found them, by moving the actors to their
 * starts or returning the pooled objects, so the next pass has the same work to do.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "effects/KovoImpact.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/pool/ObjectPool.h"

namespace {

constexpr int kActors = 50;
constexpr int kEdges = 30;
constexpr int kPairs = 50;

// An actor that walked 2 points to the right this frame.
class WalkingComponent : public ActorComponent {
public:
  // Worked out from the current position, so the 2-point step is there on every tick without
  // anything having to move the actor.
  eng::Point getPrevBasePosition() const override { return getBasePosition() - eng::Point{2, 0}; }
};

eng::Node* box(eng::Node* parent, const eng::Rect& rect) {
  eng::Node* node = eng::Node::create();
  node->setPosition(rect.origin);
  node->setContentSize(rect.size);
  parent->addChild(node);
  return node;
}

// 50 actors in a list that resolves against 30 thin walls of a backdrop; a
// third of the actors step into a wall every frame.
struct Arena {
  eng::RefPtr<eng::Node> world = eng::makeRef<eng::Node>();
  eng::RefPtr<CollisionManager> manager = eng::makeRef<CollisionManager>();
  std::vector<eng::RefPtr<WalkingComponent>> actors;
  std::vector<eng::Point> starts;

  Arena() {
    eng::Node* backdrop = box(world.get(), {0, 0, 1800, 200});
    auto* actorList = CollisionList::create("actors", 1);
    auto* edges = CollisionList::create("edges", 16);
    // 16 is the number the edges list was created with, which ties the actors to the walls.
    actorList->addCollider(16, true, nullptr);
    manager->addCollisionList(actorList);
    manager->addCollisionList(edges);
    for (int i = 0; i < kEdges; ++i)
      edges->addObject(ActorComponent::create(box(backdrop, {60.0f * i + 50, 0, 4, 200})));
    for (int i = 0; i < kActors; ++i) {
      // Every third actor's base crosses a wall's left side (x 60i + 50) this frame.
      const float x = 60.0f * (i % kEdges) + (i % 3 == 0 ? 51 : 20);
      // Actor 3 starts at x 60 * 3 + 51 = 231 and was at 229 a frame ago, on either side of the
      // wall face at 230. Actor 1 starts at 80, clear of the walls at 50 and 110. From actor 30 on
      // the columns repeat, but y keeps growing, up to 196, still within the walls' height of 200.
      starts.push_back({x, 4.0f * i});
      actors.push_back(eng::makeRef<WalkingComponent>());
      actors.back()->initActorComponent(box(world.get(), {starts.back(), {20, 40}}));
      actorList->addObject(actors.back().get());
    }
    eng::AutoreleasePool::getInstance().drain();
  }

  void restart() {
    for (size_t i = 0; i < actors.size(); ++i) actors[i]->setBasePosition(starts[i]);
  }
};

void BM_CollisionTickFiftyActorsThirtyEdges(benchmark::State& state) {
  Arena arena;
  for (auto _ : state) {
    // Puts back the actors the last tick pushed out of walls; its small cost is part of the
    // measured time.
    arena.restart();
    arena.manager->tick(1.0f / 60);
    benchmark::DoNotOptimize(arena.actors.front()->getBasePosition());
  }
}
BENCHMARK(BM_CollisionTickFiftyActorsThirtyEdges);

class Item : public eng::Ref {};

void BM_PoolFiftyTakeReturnPairs(benchmark::State& state) {
  eng::Array* objects = eng::Array::create();
  for (int i = 0; i < kPairs; ++i) objects->addObject(eng::makeRef<Item>().get());
  eng::RefPtr<ObjectPool> pool = ObjectPool::create(objects);
  eng::AutoreleasePool::getInstance().drain();
  eng::Ref* taken[kPairs];
  for (auto _ : state) {
    // All 50 are taken before any is returned, so the pool goes from full to empty and back on
    // each pass.
    for (eng::Ref*& object : taken) object = pool->pop();
    for (eng::Ref* object : taken) pool->push(object);
    benchmark::DoNotOptimize(taken);
  }
}
BENCHMARK(BM_PoolFiftyTakeReturnPairs);

// 50 impacts shown and put away, ten at a time from the game's pool of ten.
void BM_ImpactFiftyActivateDeactivatePairs(benchmark::State& state) {
  eng::FileUtils::getInstance().setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
  eng::RefPtr<ObjectPool> pool = KovoImpact::createPool(10);
  eng::RefPtr<eng::Layer> layer = eng::Layer::create();
  eng::AutoreleasePool::getInstance().drain();
  if (!pool) {
    state.SkipWithError("impact content missing");
    return;
  }
  for (auto _ : state) {
    for (int round = 0; round < kPairs / 10; ++round) {
      // Five rounds of ten make the 50 pairs. The pool holds only ten, so deactivateAll() has to
      // hand them back before the next round.
      for (int i = 0; i < 10; ++i) KovoImpact::showFromPool(pool.get(), layer.get(), {10, 10, 20, 30}, {1, 0}, "12", true);
      KovoImpact::deactivateAll(pool.get());
    }
  }
}
BENCHMARK(BM_ImpactFiftyActivateDeactivatePairs);

}  // namespace
