// Reading a 500-node layout document with two timelines, from text in
// memory; and one frame of a timeline animating all of it.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kNodes = 500;
// Counts the group node itself, so a group has nine children and 50 groups make 500 nodes; the
// root layer comes on top of that.
constexpr int kNodesPerGroup = 10;

// A layer of groups of ten; every node is placed, sized and coloured, and
// animated by both timelines.
std::string makeDocument() {
  std::string nodes;
  for (int group = 0; group < kNodes / kNodesPerGroup; ++group) {
    std::string children;
    for (int i = 0; i < kNodesPerGroup - 1; ++i) {
      if (!children.empty()) children += ",";
      // The member number is unique across the document: child 4 of group 3 is cell34. Tags only
      // differ within a group and run from 0 to 8.
      children += R"({"kind": "LayerColor", "member": "cell)" + std::to_string(group * kNodesPerGroup + i) +
                  R"(", "tag": )" + std::to_string(i) +
                  R"(, "properties": {"position": [)" + std::to_string(i * 12) +
                  R"(, 4], "contentSize": [10, 10], "color": [200, 100, 50], "opacity": 200},
          "timelines": {"open": {"opacity": [{"time": 0, "value": 0}, {"time": 0.5, "value": 200, "curve": "easeOut"}]},
                        "close": {"scale": [{"time": 0, "value": 1},
                                            {"time": 0.3, "value": [0, 0], "curve": "easeIn"}]}}})";
    }
    if (!nodes.empty()) nodes += ",";
    // Group y runs from 0 to 98 percent. On "open" the groups slide in while their cells fade in,
    // so that timeline touches all 500 nodes; "close" scales the cells only.
    nodes += R"({"kind": "Node", "tag": )" + std::to_string(group) +
             R"(, "properties": {"position": {"x": 10, "y": )" + std::to_string(group * 2) +
             R"(, "unit": "percent"}, "anchorPoint": [0.5, 0.5]},
        "timelines": {"open": {"position": [{"time": 0, "value": [-100, 0]}, {"time": 0.5, "value": [0, 0]}]}},
        "children": [)" + children + "]}";
  }
  // The names listed here have to match the timeline keys inside the nodes above.
  return R"({"timelines": [{"name": "open", "duration": 0.5}, {"name": "close", "duration": 0.3}],
             "root": {"kind": "Layer", "children": [)" + nodes + "]}}";
}

void BM_ReadLayout500Nodes(benchmark::State& state) {
  const std::string document = makeDocument();
  eng::RefPtr<eng::LayoutReader> reader = eng::LayoutReader::create(nullptr);
  reader->setRootContainerSize(eng::Size{480, 320});
  for (auto _ : state) {
    eng::RefPtr<eng::Node> root = reader->readNodeGraphFromText(document, "bench");
    benchmark::DoNotOptimize(root.get());
    // Freeing the tree is kept off the clock, so only the reading is measured. Dropping root and
    // then draining the pool releases this pass's nodes before the next one, which keeps memory
    // level.
    state.PauseTiming();
    root = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ReadLayout500Nodes)->Unit(benchmark::kMillisecond);

void BM_TimelineFrame500Nodes(benchmark::State& state) {
  // Kept for the whole function because player is a plain pointer obtained from it; root likewise
  // keeps the animated nodes alive.
  eng::RefPtr<eng::LayoutReader> reader = eng::LayoutReader::create(nullptr);
  eng::RefPtr<eng::Node> root = reader->readNodeGraphFromText(makeDocument(), "bench");
  eng::TimelinePlayer* player = reader->getAnimationManager();
  player->runTimeline("open");
  for (auto _ : state) {
    // A step of 1/600 s gives about 300 passes for one run of the half-second timeline.
    player->update(1.0f / 600.0f);
    // Starts again at the end; otherwise the remaining passes would time a player with nothing to
    // animate.
    if (!player->isRunning()) player->runTimeline("open");
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_TimelineFrame500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
