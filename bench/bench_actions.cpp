#include <benchmark/benchmark.h>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 1000;

// A thousand nodes each walking back and forth forever: one action-manager tick.
void BM_TickThousandRepeatingMoves(benchmark::State& state) {
  eng::Director* director = eng::Director::getInstance();
  director->end();
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    node->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f + i % 10 * 0.1f, {20, 5})));
  }
  director->drawFrame(0);  // hands the created objects to their owners
  eng::ActionManager* actions = director->getActionManager();
  for (auto _ : state) {
    actions->update(1 / 60.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
  director->end();
}
BENCHMARK(BM_TickThousandRepeatingMoves);

}  // namespace
