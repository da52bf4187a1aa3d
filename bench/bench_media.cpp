// Per-frame costs of text and effects: a full particle pool stepping one
// frame, and laying out a paragraph of bitmap-font text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace {

// The first argument is the size of the pool, the second the emitter mode, 0 for gravity and 1 for
// radial.
void BM_ParticleFrame(benchmark::State& state) {
  eng::ParticleDescription d;
  d.maxParticles = static_cast<int>(state.range(0));
  d.lifespan = {1, 0.3f};
  d.speed = {60, 20};
  d.angle = {90, 45};
  d.gravity = {0, -80};
  d.radialAcceleration = {5, 2};
  d.startSize = {6, 2};
  d.mode = state.range(1) ? eng::EmitterMode::Radial : eng::EmitterMode::Gravity;
  d.maxRadius = {40, 5};
  d.rotatePerSecond = {180, 30};
  eng::ParticleEmitter emitter(d);
  // Two seconds of warm-up against a lifespan of about one, so that births and deaths have
  // levelled out before timing begins.
  for (int frame = 0; frame < 120; ++frame) emitter.update(1.0f / 60, {});
  for (auto _ : state) {
    emitter.update(1.0f / 60, {});
    benchmark::DoNotOptimize(emitter.getParticleCount());
  }
  // Takes the count after the last pass as that of each pass, which is close because the pool has
  // settled.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(emitter.getParticleCount()));
}
// Three sizes times two modes make six runs.
BENCHMARK(BM_ParticleFrame)->ArgsProduct({{100, 1000, 10000}, {0, 1}});

// Describes a bitmap font for the 95 printable ASCII characters, laid out in cells of 8 by 10. For
// 'A', code 65, x is 65 % 16 * 8 = 8 and y is 65 / 16 * 10 = 40.
std::string fontText() {
  std::string text = "common lineHeight=10 base=8 scaleW=256 scaleH=256 pages=1\npage id=0 file=\"f.png\"\n";
  for (int c = 32; c < 127; ++c)
    text += "char id=" + std::to_string(c) + " x=" + std::to_string((c % 16) * 8) + " y=" + std::to_string((c / 16) * 10) +
            " width=7 height=9 xoffset=0 yoffset=1 xadvance=8 page=0\n";
  return text;
}

void BM_TextLayout(benchmark::State& state) {
  eng::RefPtr<eng::BitmapFont> font = eng::BitmapFont::createWithText(fontText(), "bench.fnt");
  std::string paragraph;
  // A sentence has 45 characters of advance 8, or 360 units, so even a single one has to wrap at
  // the width of 300 used below.
  for (int i = 0; i < state.range(0); ++i) paragraph += "The quick brown fox jumps over the lazy dog. ";
  eng::TextLayout layout;
  for (auto _ : state) {
    layout.layout(*font, paragraph, 300, eng::TextAlignment::Center);
    benchmark::DoNotOptimize(layout.getGlyphs().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(paragraph.size()));
  eng::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_TextLayout)->Arg(1)->Arg(40);

}  // namespace
