/*
 * Times full traversals of a 10,000-node scene tree, once standing still and once with every node
 * moved first, plus the reordering of fifty siblings under one parent. The first two share the
 * Tree fixture, built before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kBranches = 99;
constexpr int kLeavesPerBranch = 100;  // with the branches and the root: 10,000 nodes

// Three levels: 1 root + 99 branches + 99 * 100 leaves = 10,000 nodes. The pointers in nodes hold
// no references and rely on the tree to keep its children alive.
struct Tree {
  eng::RefPtr<eng::Node> root = eng::makeRef<eng::Node>();
  std::vector<eng::Node*> nodes;

  Tree() {
    nodes.push_back(root);
    for (int b = 0; b < kBranches; ++b) {
      auto branch = eng::makeRef<eng::Node>();
      branch->setPosition(b * 4.0f, 10);
      branch->setRotation(static_cast<float>(b));
      // Cycles the z-order through -1, 0 and 1, so siblings differ in order and some are negative;
      // leaves get -2 to 2.
      root->addChild(branch, b % 3 - 1);
      nodes.push_back(branch);
      for (int l = 0; l < kLeavesPerBranch; ++l) {
        auto leaf = eng::makeRef<eng::Node>();
        leaf->setContentSize({16, 16});
        leaf->setAnchorPoint({0.5f, 0.5f});
        leaf->setPosition(static_cast<float>(l), static_cast<float>(l % 7));
        branch->addChild(leaf, l % 5 - 2);
        nodes.push_back(leaf);
      }
    }
  }
  void visit() { root->visit(nullptr, eng::AffineTransform::identity(), 1.0f); }
};

void BM_VisitTenThousandStillNodes(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    tree.visit();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.nodes.size()));
}
BENCHMARK(BM_VisitTenThousandStillNodes);

void BM_VisitTenThousandMovingNodes(benchmark::State& state) {
  Tree tree;
  float offset = 0;
  for (auto _ : state) {
    // Gives every node a new x each iteration; the setter calls are part of the measured time.
    offset += 0.25f;
    for (eng::Node* node : tree.nodes) node->setPositionX(offset);
    tree.visit();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.nodes.size()));
}
BENCHMARK(BM_VisitTenThousandMovingNodes);

// The per-frame depth sort of a fight: every actor gets its rank as z-order.
void BM_ReorderFiftyActorsByDepth(benchmark::State& state) {
  constexpr int kActors = 50;
  auto layer = eng::makeRef<eng::Node>();
  std::vector<eng::Node*> actors;
  for (int i = 0; i < kActors; ++i) {
    auto actor = eng::makeRef<eng::Node>();
    layer->addChild(actor, i);
    actors.push_back(actor);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // 7 and 50 share no factor, so each actor gets exactly one rank from 1 to 50 per frame. Actor
    // 1 has rank 1 in frame 1 and rank 8 in frame 2.
    for (int i = 0; i < kActors; ++i) layer->reorderChild(actors[(i * 7 + frame) % kActors], i + 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_ReorderFiftyActorsByDepth);

}  // namespace
