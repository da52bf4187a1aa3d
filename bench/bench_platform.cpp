// Costs of the platform services when content loads: property-list reads,
// asset-path resolution, settings reads and durable flushes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/Settings.h"
#include "tests/unit/engine/platform/BinaryPlist.h"

namespace fs = std::filesystem;

namespace {

// A sprite sheet with `frames` frame dictionaries, as XML.
std::string spriteSheetXml(int frames) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
  for (int i = 0; i < frames; ++i) {
    xml += "<key>hero-walk-" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + std::to_string(i * 50) +
           ",0},{48,64}}</string><key>offset</key><string>{0,-1}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{50,66}</string></dict>";
  }
  xml += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
         "<string>hero.png</string></dict></dict></plist>";
  return xml;
}

fs::path makeTempFolder() {
  // mkdtemp replaces the X's in place, so it needs a writable string of our own; the returned
  // pointer leads into that string and is copied into the path before the string goes.
  std::string pattern = (fs::temp_directory_path() / "kovo-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Argument: 0 for XML, 1 for binary; 200 frames.
void BM_ReadSpriteSheet(benchmark::State& state) {
  std::string xml = spriteSheetXml(200);
  // Both forms are made from the same XML and hold the same content. Their sizes differ, though,
  // so compare the times rather than the bytes per second.
  std::vector<uint8_t> bytes = state.range(0) ? binaryPlistFromXml(xml) : std::vector<uint8_t>(xml.begin(), xml.end());
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::PropertyList::objectFromMemory(bytes.data(), bytes.size(), "hero.plist"));
    // Frees the parsed objects on each pass, so the pool doesn't grow and the cost of releasing
    // them is included.
    eng::AutoreleasePool::getInstance().drain();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSpriteSheet)->Arg(0)->Arg(1);

// A file found in the built-in root after missing in an overlay root.
void BM_ResolveAssetPath(benchmark::State& state) {
  fs::path temp = makeTempFolder();
  fs::create_directories(temp / "overlay");
  fs::create_directories(temp / "builtin/actors/hero");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // looked up.
  std::ofstream(temp / "builtin/actors/hero/hero.plist") << "x";
  eng::FileUtils& files = eng::FileUtils::getInstance();
  // FileUtils is shared by the whole process; roots left by another benchmark would add lookups to
  // this one.
  files.removeAllSearchRoots();
  files.addSearchRoot((temp / "overlay").string());
  files.setBuiltinRoot((temp / "builtin").string());
  for (auto _ : state) benchmark::DoNotOptimize(files.fullPathForFilename("actors/hero/hero.plist"));
  files.removeAllSearchRoots();
  fs::remove_all(temp);
}
BENCHMARK(BM_ResolveAssetPath);

// One read from a store of 1000 keys.
void BM_SettingsRead(benchmark::State& state) {
  fs::path temp = makeTempFolder();
  eng::Settings settings;
  settings.open((temp / "settings.sqlite").string());
  for (int i = 0; i < 1000; ++i) settings.setIntegerForKey("key" + std::to_string(i), i);
  // Built once outside the loop, so that making the string isn't timed with the read.
  const std::string key = "key500";
  for (auto _ : state) benchmark::DoNotOptimize(settings.getIntegerForKey(key, 0));
  // Closed before the folder that holds its database file is deleted.
  settings.close();
  fs::remove_all(temp);
}
BENCHMARK(BM_SettingsRead);

// A checkpoint-sized flush: 20 values made durable.
void BM_SettingsFlushCheckpoint(benchmark::State& state) {
  fs::path temp = makeTempFolder();
  eng::Settings settings;
  settings.open((temp / "settings.sqlite").string());
  int round = 0;
  for (auto _ : state) {
    ++round;
    // round gives all 20 keys a new value on each pass, so every flush has real changes to write.
    // Setting the values is timed together with the flush.
    for (int i = 0; i < 20; ++i) settings.setIntegerForKey("checkpoint" + std::to_string(i), round);
    if (!settings.flush()) state.SkipWithError("flush failed");
  }
  settings.close();
  fs::remove_all(temp);
}
BENCHMARK(BM_SettingsFlushCheckpoint)->Unit(benchmark::kMicrosecond);

}  // namespace
