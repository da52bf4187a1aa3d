// Particle descriptions from outside: any bytes that read as a property
// list go through the particle reader; a description that reads is run for
// a second of frames.
#include <cstddef>
#include <cstdint>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/effects/ParticleDescription.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (eng::Log::setEchoToStderr(false), true);
  (void)muted;
  auto* dictionary = dynamic_cast<eng::Dictionary*>(eng::PropertyList::objectFromMemory(data, size, "fuzz.plist"));
  eng::ParticleDescription description;
  if (dictionary && eng::ParticleDescription::parse(*dictionary, "fuzz.plist", description)) {
    eng::random::seed(1);
    eng::ParticleEmitter emitter(description);
    for (int frame = 0; frame < 60; ++frame) emitter.update(1.0f / 60, {1, 2});
    emitter.stop();
    emitter.update(1.0f / 60, {});
    emitter.reset();
  }
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
