// Reads arbitrary bytes as a layout document. Every sub-document name
// resolves to the same bytes, so embedding paths (and self-inclusion) are
// exercised too; the timelines of whatever loads are run and advanced.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (eng::Log::setEchoToStderr(false), true);
  (void)muted;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    eng::RefPtr<eng::LayoutReader> reader = eng::LayoutReader::create(nullptr);
    reader->setResolutionScale(2);
    reader->setDocumentSource([&text](const std::string& name, std::string& found, std::string& fileName) {
      fileName = name;
      found = text;
      return true;
    });
    eng::RefPtr<eng::Node> root = reader->readNodeGraph("fuzz");
    if (eng::TimelinePlayer* player = reader->getAnimationManager()) {
      for (const eng::Timeline& timeline : player->getTimelines()) {
        player->runTimeline(timeline.getName());
        player->update(0.3f);
        player->update(100.0f);
      }
      player->setRootNode(nullptr);
    }
  }
  eng::AutoreleasePool::getInstance().drain();
  return 0;
}
