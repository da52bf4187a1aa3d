/*
 * Reads a layout document, starts or freezes the requested timeline through the reader's animation
 * manager, and only then wraps the root in a scene, so a failure in either step leaves no scene
 * behind.
 */
#include "engine/layout/LayoutPreview.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

bool startTimeline(TimelinePlayer& player, const LayoutPreview::Options& options) {
  if (options.timeline.empty()) return true;
  if (!player.runTimeline(options.timeline)) {
    KOVO_LOG("Preview: layout '%s' has no timeline '%s'", options.document.c_str(), options.timeline.c_str());
    return false;
  }
  if (options.atSeconds) {
    // A single update moves the timeline to the requested moment, and stopping it keeps later
    // frames from carrying it on.
    player.update(*options.atSeconds);
    player.stopTimeline();
  }
  return true;
}

}  // namespace

Scene* LayoutPreview::createScene(const Options& options, NodeLoaderLibrary* library) {
  LayoutReader* reader = LayoutReader::create(library);
  Node* root = reader->readNodeGraph(options.document);
  if (!root) {
    KOVO_LOG("Preview: cannot show layout '%s'", options.document.c_str());
    return nullptr;
  }
  if (!startTimeline(*reader->getAnimationManager(), options)) return nullptr;
  Scene* scene = Scene::create();
  scene->addChild(root);
  scene->setUserObject(reader);
  return scene;
}

}  // namespace eng
