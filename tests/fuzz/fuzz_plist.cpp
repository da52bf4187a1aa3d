// Property lists arrive from content files and overlay asset roots: any
// bytes must give an object or null with a log line, never a crash or hang.
#include <cstddef>
#include <cstdint>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = [] {
    eng::Log::setEchoToStderr(false);
    return true;
  }();
  (void)muted;
  eng::PropertyList::objectFromMemory(data, size, "fuzz.plist");
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
