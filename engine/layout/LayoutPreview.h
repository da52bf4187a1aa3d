#pragma once

#include <optional>
#include <string>

namespace eng {

class NodeLoaderLibrary;
class Scene;

// Shows one layout document on its own, for authors: the document's root in
// a scene of its own, playing one of its timelines, or frozen at a moment of
// it. The previewed document has no owner, so nothing is bound.
class LayoutPreview {
public:
  struct Options {
    std::string document;
    std::string timeline;           // empty: the document as read
    std::optional<float> atSeconds;  // the timeline frozen this far in (chains followed)
  };

  // A new autoreleased scene that keeps the document's reader alive, or
  // null (logged) when the document cannot be read or has no such timeline.
  // The engine's kinds are used unless a library is given.
  static Scene* createScene(const Options& options, NodeLoaderLibrary* library = nullptr);
};

}  // namespace eng
