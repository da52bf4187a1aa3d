#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/TimelinePlayer.h"

namespace eng {

class LayoutMemberAssigner;
class LayoutSelectorResolver;
class Node;

// Builds the node graph of a layout document (assets/layouts/<name>.json)
// for an owner, through a node-kind library. Named members go to the
// member assigner, named callbacks are resolved by the selector resolver,
// the document's timelines go to a timeline player, and each embedded
// sub-document gets a player of its own. Content errors are logged naming
// the document, the node path and what is wrong; a broken node is skipped,
// and only an unreadable document yields no graph. docs/layout-format.md
// describes the documents.
class LayoutReader : public Ref {
public:
  // Finds a document's text by name; false when there is none. `fileName`
  // is what error lines call the document.
  using DocumentSource = std::function<bool(const std::string& name, std::string& text, std::string& fileName)>;

  // A new autoreleased reader over the library (the engine's kinds when
  // null). The library is retained; the owner's hooks are not.
  static LayoutReader* create(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner = nullptr,
                              LayoutSelectorResolver* resolver = nullptr);

  // Lengths in documents are design points, multiplied by this (default 1).
  float getResolutionScale() const { return resolutionScale_; }
  void setResolutionScale(float scale) { resolutionScale_ = scale; }
  // What a document root's percentages and corners refer to; the window
  // size in points unless set.
  Size getRootContainerSize() const;
  void setRootContainerSize(const Size& size) { rootContainerSize_ = size; }
  // Prefixed to the image and sheet names of documents (default empty).
  const std::string& getResourceRootPath() const { return resourceRootPath_; }
  void setResourceRootPath(std::string path) { resourceRootPath_ = std::move(path); }
  // The default reads "layouts/<name>.json" through FileUtils.
  void setDocumentSource(DocumentSource source) { source_ = std::move(source); }
  static std::string documentFileName(const std::string& name);

  // The root of the document's graph (autoreleased), or null when the
  // document cannot be read or parsed. Each read replaces the sub-document
  // players and unclaimed members of the previous one.
  Node* readNodeGraph(const std::string& documentName, Ref* owner = nullptr);
  Node* readNodeGraphFromText(const std::string& text, const std::string& documentName, Ref* owner = nullptr);

  // The timeline player of the document read (or about to be read: it
  // exists from the reader's creation, so an owner can keep it and become
  // its delegate first). A later read of another document gets a new one.
  TimelinePlayer* getAnimationManager() const { return player_.get(); }
  // The player of the sub-document embedded as this node; null for others.
  TimelinePlayer* getAnimationManagerForFile(Node* subDocumentNode) const;
  // Named members that the assigner did not take, in document order.
  const std::vector<std::pair<std::string, RefPtr<Node>>>& getUnclaimedMembers() const { return unclaimed_; }
  Node* getUnclaimedMember(const std::string& name) const;

  // --- for loaders, while a document is read ---
  Ref* getOwner() const { return owner_; }
  LayoutMemberAssigner* getMemberAssigner() const { return assigner_; }
  LayoutSelectorResolver* getSelectorResolver() const { return resolver_; }
  NodeLoaderLibrary* getNodeLoaderLibrary() const { return library_.get(); }
  // The player of the document being read (a sub-document's own).
  TimelinePlayer* getCurrentTimelinePlayer() const;
  // The content size of the node whose children are being read.
  Size getParentSize() const;
  // While a loader creates its node: the node's property of that name, for
  // kinds that need it to be made (a particle file, a font).
  std::optional<LayoutProperty> getCreationProperty(const std::string& name) const;
  // Logs "Layout '<document>': node '<path>': <problem>".
  void reportError(const std::string& problem) const;
  // Reads an embedded document for the sub-document node: its root
  // (autoreleased) or null after logging why.
  Node* readSubDocument(const std::string& documentName, Node* subDocumentNode);

private:
  using Json = nlohmann::ordered_json;

  LayoutReader(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner, LayoutSelectorResolver* resolver)
      : library_(library), assigner_(assigner), resolver_(resolver), player_(TimelinePlayer::create()) {}

  bool loadText(const std::string& documentName, std::string& text, std::string& fileName) const;
  Node* readDocument(const std::string& text, const std::string& documentName, const std::string& fileName,
                     TimelinePlayer& player);
  void readTimelineDeclarations(const Json& document, TimelinePlayer& player);
  Node* readNode(const Json& description, size_t index);
  Node* createNode(const Json& description);
  // Adds the node's tracks to the timelines and notes what they animate in
  // `animated`, so the base values can be recorded once the properties are in.
  void readKeyframeTracks(Node* node, const Json& timelines,
                          std::vector<std::pair<std::string, AnimatedProperty>>& animated);
  std::optional<AnimatedProperty> readTrack(Node* node, Timeline& timeline, const std::string& propertyName,
                                            const Json& keyframes);
  bool readKeyframe(AnimatedProperty property, const std::string& propertyName, const Json& description,
                    Keyframe& keyframe);
  void applyProperties(Node* node, NodeLoader& loader, const Json& properties);
  void readChildren(Node* node, const Json& children);
  void assignMember(const std::string& memberName, Node* node);
  std::string nodePath() const;

  RefPtr<NodeLoaderLibrary> library_;
  LayoutMemberAssigner* assigner_;
  LayoutSelectorResolver* resolver_;
  float resolutionScale_ = 1;
  Size rootContainerSize_;
  std::string resourceRootPath_;
  DocumentSource source_;

  Ref* owner_ = nullptr;
  RefPtr<TimelinePlayer> player_;
  std::vector<std::pair<RefPtr<Node>, RefPtr<TimelinePlayer>>> subDocumentPlayers_;
  std::vector<std::pair<std::string, RefPtr<Node>>> unclaimed_;

  // The documents being read, innermost last, and the node path within them.
  struct Document {
    std::string name;
    TimelinePlayer* player;
  };
  std::vector<Document> documents_;
  std::vector<std::string> path_;
  std::vector<Size> parentSizes_;
  const Json* creationProperties_ = nullptr;
  int subDocumentReads_ = 0;
};

}  // namespace eng
