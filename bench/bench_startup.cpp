#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/KovoGameManager.h"
#include "core/RootLayer.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapFont.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;

void useBuiltinAssets() {
  eng::FileUtils& files = eng::FileUtils::getInstance();
  files.removeAllSearchRoots();
  files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
  const auto data = std::filesystem::temp_directory_path() / "kovo-bench-startup";
  std::filesystem::create_directories(data);
  files.setWritablePath(data.string() + "/");
}

// No images, sheets or fonts read before: what a launch finds.
void forgetLoadedContent() {
  eng::SpriteFrameCache::getInstance().removeSpriteFrames();
  eng::TextureCache::getInstance().removeAllTextures();
  eng::BitmapFont::purgeCachedFonts();
}

// Launch to the end of the second start-up stage, headless at 1/60 s frames
// as fast as they run: the root scene, the game manager, the splash screen
// opening, then both stages.
void BM_ColdStartToInitialLoadComplete(benchmark::State& state) {
  useBuiltinAssets();
  eng::Log::setEchoToStderr(false);
  eng::Director* director = eng::Director::getInstance();
  int frames = 0;
  for (auto _ : state) {
    forgetLoadedContent();
    director->setWinSize({960, 640});
    director->runWithScene(RootLayer::scene());
    KovoGameManager* manager = KovoGameManager::getSharedKovoGameManager();
    for (frames = 0; manager && !manager->getInitMainCompeted() && frames < kMaxFrames; ++frames)
      director->drawFrame(kFrame);
    if (!manager || !manager->getInitMainCompeted()) state.SkipWithError("start-up did not complete");
    state.PauseTiming();
    director->end();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  eng::Log::setEchoToStderr(true);
}
BENCHMARK(BM_ColdStartToInitialLoadComplete)->Unit(benchmark::kMillisecond);

}  // namespace
