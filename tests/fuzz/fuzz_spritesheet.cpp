// Sprite sheets from outside: any bytes that read as a property list go
// through the frame parser and into the frame cache against a small texture.
#include <cstddef>
#include <cstdint>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (eng::Log::setEchoToStderr(false), true);
  static eng::RefPtr<eng::Texture2D> texture = [] {
    static const uint8_t pixels[64 * 32 * 4] = {};
    return eng::RefPtr<eng::Texture2D>(eng::Texture2D::createWithPixels(pixels, 64, 32));
  }();
  (void)muted;
  auto* sheet = dynamic_cast<eng::Dictionary*>(eng::PropertyList::objectFromMemory(data, size, "fuzz.plist"));
  auto& cache = eng::SpriteFrameCache::getInstance();
  if (sheet) cache.addSpriteFramesWithDictionary(*sheet, texture.get(), "fuzz.plist");
  cache.removeSpriteFrames();
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
