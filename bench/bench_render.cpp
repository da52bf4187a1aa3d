// 2,000 sprites drawn offscreen through the scene graph, against the same
// 2,000 quads sent with raw SDL_RenderGeometry calls in the same run. The
// "allocations" counter is the C++ heap allocations per frame (steady state).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

// Raised by the operator new at the end of the file, so memory that C code takes straight from
// malloc isn't counted. Atomic because other threads may allocate too.
std::atomic<long> allocations{0};

constexpr int kSprites = 2000;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kColumns = 50;
constexpr float kSpriteSize = 16;

// 50 columns and 40 rows: the last sprite is centred at (938.1, 614.5), so with its half size of 8
// it still lies inside the 960 by 640 target.
eng::Point spritePosition(int i) {
  return {12.0f + float(i % kColumns) * 18.9f, 10.0f + float(i / kColumns) * 15.5f};
}

eng::Texture2D* makeTexture() {
  std::vector<uint8_t> pixels(16 * 16 * 4);
  // i counts bytes, four to a pixel, and the casts wrap at 256, so i = 40 gives a red of 280 - 256
  // = 24. A row is 64 bytes, which makes the first pixel of each row half transparent and gives
  // blending something to do.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = uint8_t(i * 7);
    pixels[i + 1] = uint8_t(i * 3);
    pixels[i + 2] = 200;
    pixels[i + 3] = uint8_t(i % 64 == 0 ? 128 : 255);
  }
  eng::Texture2D* texture = eng::Texture2D::createWithPixels(pixels.data(), 16, 16);
  texture->setAliasTexParameters();
  return texture;
}

struct Scene {
  // Declared first and so destroyed last: the nodes and the texture go while the target's renderer
  // still exists.
  std::unique_ptr<eng::OffscreenTarget> target = eng::OffscreenTarget::create(kWidth, kHeight);
  eng::RefPtr<eng::Texture2D> texture = makeTexture();
  eng::RefPtr<eng::Node> root = eng::Node::create();

  Scene() {
    for (int i = 0; i < kSprites; ++i) {
      eng::Sprite* sprite = eng::Sprite::createWithTexture(texture.get());
      sprite->setPosition(spritePosition(i));
      sprite->setColor({255, uint8_t(128 + i % 128), 255});
      root->addChild(sprite);
    }
    // From here on the sprites are held by root alone, and no leftover releases fall into the
    // measured frames.
    eng::AutoreleasePool::getInstance().drain();
  }
};

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocations"] =
      benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_SceneGraphSprites(benchmark::State& state) {
  Scene scene;
  eng::Renderer* renderer = scene.target->getRenderer();
  auto frame = [&] {
    renderer->beginFrame({0, 0, 0, 255});
    scene.root->visit(renderer, eng::AffineTransform::identity(), 1.0f);
    scene.target->present();
  };
  frame();  // the texture upload and the buffers' first growth
  const long before = allocations.load();
  for (auto _ : state) frame();
  reportAllocations(state, before);
  state.counters["drawCalls"] = renderer->getFrameStats().drawCalls;
}
BENCHMARK(BM_SceneGraphSprites)->Unit(benchmark::kMicrosecond);

// The quads the sprites make, built once: only the submission is timed.
struct RawQuads {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  RawQuads() {
    for (int i = 0; i < kSprites; ++i) {
      const eng::Point centre = spritePosition(i);
      const float left = centre.x - kSpriteSize / 2, right = left + kSpriteSize;
      // Sprite positions count up from the bottom and SDL's down from the top, so y is flipped:
      // sprite 0, centred at y 10, has its top at 640 - 18 = 622 and its bottom at 638.
      const float top = kHeight - (centre.y + kSpriteSize / 2), bottom = top + kSpriteSize;
      const SDL_Color color{255, uint8_t(128 + i % 128), 255, 255};
      const int base = int(vertices.size());
      vertices.push_back({{left, bottom}, color, {0, 1}});
      vertices.push_back({{right, bottom}, color, {1, 1}});
      vertices.push_back({{left, top}, color, {0, 0}});
      vertices.push_back({{right, top}, color, {1, 0}});
      // Two triangles that share the diagonal between corners 1 and 2. base moves them to this
      // quad's vertices: quad 3 uses 12, 13, 14 and 13, 15, 14.
      for (int corner : {0, 1, 2, 1, 3, 2}) indices.push_back(base + corner);
    }
  }
};

template <bool kOneCall>
void rawGeometry(benchmark::State& state) {
  Scene scene;
  RawQuads quads;
  SDL_Renderer* sdl = scene.target->getRenderer()->getSDLRenderer();
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, scene.texture->getSurface());
  // Nearest scaling matches the alias setting of the sprites' texture, so both ways of drawing
  // sample it alike.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto frame = [&] {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    if (kOneCall) {
      SDL_RenderGeometry(sdl, texture, quads.vertices.data(), int(quads.vertices.size()), quads.indices.data(),
                         int(quads.indices.size()));
    } else {
      // Each call starts at its own four vertices, so the first quad's six indices, all between 0
      // and 3, serve for every quad.
      for (int i = 0; i < kSprites; ++i)
        SDL_RenderGeometry(sdl, texture, quads.vertices.data() + i * 4, 4, quads.indices.data(), 6);
    }
    // SDL may queue draw calls; without the flush a pass could end with its drawing still waiting.
    SDL_RenderFlush(sdl);
  };
  // One frame off the clock and before the count is read, as in the scene graph benchmark, so that
  // first-use costs don't show.
  frame();
  const long before = allocations.load();
  for (auto _ : state) frame();
  reportAllocations(state, before);
  SDL_DestroyTexture(texture);
}

void BM_RawGeometryOneCall(benchmark::State& state) { rawGeometry<true>(state); }
void BM_RawGeometryPerQuad(benchmark::State& state) { rawGeometry<false>(state); }
BENCHMARK(BM_RawGeometryOneCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGeometryPerQuad)->Unit(benchmark::kMicrosecond);

}  // namespace

// Replaces the allocator of the whole program; the default array form calls this one, so arrays
// count as well. Relaxed order is enough for a plain tally.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Has to be replaced together with operator new, because the memory comes from malloc and must go
// back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
