// Loading one actor descriptor of 28 actions (one per action type), each with
// three frames of the hero's sheet, an attack event and a combo link, from a
// property-list file; the sheet is already in the frame cache, as it is for
// every descriptor after the first that shares it.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "data/KovoActionTypes.h"
#include "data/KovoActorDesc.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace {

// Builds one action as the property list spells it, with its numbers and bounds as strings.
eng::Dictionary* makeAction(int type) {
  auto* action = eng::Dictionary::create();
  action->setObject(eng::String::create("0.5"), "Duration");
  // Links each action to the next type; the modulo sends the last type to index 0, which keeps the
  // lookup inside the name table.
  action->setObject(eng::String::create(gKovoActionNames[(type + 1) % kKAT_MAX]), "NextLightAttack");
  auto* frames = eng::Array::create();
  // The same three names in each action, so the 28 actions list 84 frames but need just three
  // different images.
  for (const char* frame : {"hero_jab_00.png", "hero_jab_01.png", "hero_jab_02.png"}) {
    frames->addObject(eng::String::create(frame));
  }
  action->setObject(frames, "Frames");
  auto* hit = eng::Dictionary::create();
  hit->setObject(eng::String::create("Attack"), "Type");
  hit->setObject(eng::String::create("0.4"), "Time");
  hit->setObject(eng::String::create("0.05"), "Delay");
  hit->setObject(eng::String::create("(6,20) (14,8)"), "Bounds");
  auto* events = eng::Dictionary::create();
  events->setObject(hit, "hit");
  action->setObject(events, "Events");
  return action;
}

void writeDescriptor(const std::filesystem::path& folder) {
  auto* descriptor = eng::Dictionary::create();
  auto* names = eng::Array::create();
  names->addObject(eng::String::create("Bench"));
  descriptor->setObject(names, "Names");
  descriptor->setObject(eng::String::create("sprites/hero"), "SpriteSheet");
  descriptor->setObject(eng::String::create("(16,34)"), "Bounds");
  auto* actions = eng::Dictionary::create();
  // Keyed by action name, from kKAT_MIN up to but not including kKAT_MAX.
  for (int type = kKAT_MIN; type < kKAT_MAX; ++type) actions->setObject(makeAction(type), gKovoActionNames[type]);
  descriptor->setObject(actions, "Actions");
  eng::PropertyList::writeToFile(descriptor, (folder / "bench-fighter.plist").string());
  // The dictionaries, arrays and strings made here are no longer needed once the file is written,
  // so they go before any timing starts.
  eng::AutoreleasePool::getInstance().drain();
}

void BM_LoadActorDescriptor28Actions(benchmark::State& state) {
  // Lines echoed to stderr during the loop would be timed along with the loading.
  eng::Log::setEchoToStderr(false);
  const auto folder = std::filesystem::temp_directory_path() / "kovo-bench-descriptors";
  std::filesystem::create_directories(folder);
  auto& files = eng::FileUtils::getInstance();
  // Two roots are needed: the sprite sheet comes from the game's assets, and the descriptor
  // written below from the temporary folder.
  files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
  files.addSearchRoot(folder.string());
  files.setWritablePath(folder.string());
  writeDescriptor(folder);
  for (auto _ : state) {
    auto desc = eng::RefPtr<KovoActorDesc>::adopt(new KovoActorDesc());
    if (!desc->initWithFile("bench-fighter.plist")) state.SkipWithError("the descriptor did not load");
    benchmark::DoNotOptimize(desc.get());
    // Letting go of the descriptor and draining the pool on each pass keeps memory from growing
    // over thousands of loads, and makes the teardown part of the measured time.
    desc = nullptr;
    eng::AutoreleasePool::getInstance().drain();
  }
  // FileUtils is shared by the whole process, so the search root is dropped before its folder is
  // deleted, and later benchmarks don't search there.
  files.removeAllSearchRoots();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadActorDescriptor28Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
