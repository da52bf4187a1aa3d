// Particle descriptions from outside: any bytes that read as a property
// list go through the particle reader; a description that reads is run for
// half a second of frames, drawn offscreen, stopped and reset.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/OffscreenTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (eng::Log::setEchoToStderr(false), true);
  static std::unique_ptr<eng::OffscreenTarget> target = eng::OffscreenTarget::create(32, 32);
  (void)muted;
  auto* dictionary = dynamic_cast<eng::Dictionary*>(eng::PropertyList::objectFromMemory(data, size, "fuzz.plist"));
  eng::ParticleDescription description;
  if (dictionary && eng::ParticleDescription::parse(*dictionary, "fuzz.plist", description)) {
    eng::random::seed(1);
    eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDescription(description);
    system->setPosition(16, 16);
    for (int frame = 0; frame < 30; ++frame) system->update(1.0f / 60);
    if (target) {
      target->getRenderer()->beginFrame();
      system->visit(target->getRenderer(), eng::AffineTransform::identity(), 1);
      target->getRenderer()->endFrame();
    }
    system->stopSystem();
    system->update(1.0f / 60);
    system->resetSystem();
  }
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
