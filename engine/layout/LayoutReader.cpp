/*
 * Builds a tree of nodes from a JSON layout document, with the timelines that animate it. Text
 * comes from a source callback or a file, is parsed in readDocument, and readNode and createNode
 * then recurse through the description, leaving the making of nodes and the meaning of properties
 * to the loader of each kind. Loaders call back into the reader for creation properties, parent
 * sizes and sub-documents, so the stacks of open documents, node path and parent sizes describe
 * the place being read at that moment. Content errors are logged with that place, and reading goes
 * on where a usable node remains.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Deeper trees than this are refused rather than risking the stack.
constexpr size_t kMaxNodeDepth = 64;
// The root document counts too, so at most seven levels of sub-documents can be open inside it.
constexpr size_t kMaxDocumentDepth = 8;
// Embedding is a tree, so documents that embed each other can multiply the
// work; a read gives up on sub-documents beyond this many.
constexpr int kMaxSubDocumentReads = 256;
// Used when neither the reader nor the window has a size yet.
constexpr Size kDesignSize{480, 320};

int lineOfByte(const std::string& text, size_t byte) {
  const size_t end = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The pointer leads into `object` itself, so it must not outlive the parsed document.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Keys outside this list are only logged by createNode. A new node key has to be added here as
// well as read there, or documents using it fill the log.
bool isKnownNodeKey(const std::string& key) {
  static const char* const kKeys[] = {"kind", "member", "tag", "properties", "timelines", "children"};
  return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* known) { return key == known; });
}

}  // namespace

// The caller must retain the reader to keep it beyond the current autorelease pool.
LayoutReader* LayoutReader::create(NodeLoaderLibrary* library, LayoutMemberAssigner* assigner,
                                   LayoutSelectorResolver* resolver) {
  auto* reader =
      new LayoutReader(library ? library : NodeLoaderLibrary::newDefaultNodeLoaderLibrary(), assigner, resolver);
  reader->autorelease();
  return reader;
}

// Both sides must be positive for a size to count: a container of 300 x 0 falls through to the
// window size, and then to the design size.
Size LayoutReader::getRootContainerSize() const {
  if (rootContainerSize_.width > 0 && rootContainerSize_.height > 0) return rootContainerSize_;
  const Size window = Director::getInstance()->getWinSize();
  return window.width > 0 && window.height > 0 ? window : kDesignSize;
}

// The name "menu/main" gives "layouts/menu/main.json".
std::string LayoutReader::documentFileName(const std::string& name) { return "layouts/" + name + ".json"; }

// A source callback replaces the file lookup entirely; its refusal does not fall back to files.
// Without one, `fileName` is set before the existence test, because callers name it in their log
// lines on failure too.
bool LayoutReader::loadText(const std::string& documentName, std::string& text, std::string& fileName) const {
  if (source_) return source_(documentName, text, fileName);
  fileName = documentFileName(documentName);
  FileUtils& files = FileUtils::getInstance();
  if (!files.isFileExist(fileName)) return false;
  text = files.getStringFromFile(fileName);
  return true;
}

Node* LayoutReader::readNodeGraph(const std::string& documentName, Ref* owner) {
  std::string text, fileName;
  if (!loadText(documentName, text, fileName)) {
    KOVO_LOG("Layout '%s': cannot read '%s'", documentName.c_str(), fileName.c_str());
    return nullptr;
  }
  return readNodeGraphFromText(text, documentName, owner);
}

Node* LayoutReader::readNodeGraphFromText(const std::string& text, const std::string& documentName, Ref* owner) {
  owner_ = owner;
  // Timelines are tested besides the root, since a read that failed after its declarations leaves
  // timelines without a root. A used player is replaced rather than emptied, so whoever retains
  // the earlier one keeps it intact; an unused one is filled in place.
  const bool playerUsed = player_->getRootNode() || !player_->getTimelines().empty();
  if (playerUsed) player_ = TimelinePlayer::create();
  subDocumentPlayers_.clear();
  unclaimed_.clear();
  // The count covers one whole read, across all nesting levels.
  subDocumentReads_ = 0;
  Node* root = readDocument(text, documentName, documentFileName(documentName), *player_);
  // The owner is known to the reader only while the read runs.
  owner_ = nullptr;
  return root;
}

// Meant to be called by loaders while a document is being read. It reuses the reader's creation
// properties, so a loader calling it from createNode must fetch its own creation properties first.
Node* LayoutReader::readSubDocument(const std::string& documentName, Node* subDocumentNode) {
  // Only the documents still open are compared: A inside B inside A is refused, while A may embed
  // B twice side by side.
  const bool includesItself = std::any_of(documents_.begin(), documents_.end(),
                                          [&](const Document& open) { return open.name == documentName; });
  if (includesItself) {
    reportError("sub-document '" + documentName + "' includes itself");
    return nullptr;
  }
  // The counter grows only when the depth test passes, and before the text is loaded, so a missing
  // document uses up one read as well. The 256th is still accepted and the 257th refused.
  if (documents_.size() >= kMaxDocumentDepth || ++subDocumentReads_ > kMaxSubDocumentReads) {
    reportError("sub-document '" + documentName + "' is beyond the limits of nesting");
    return nullptr;
  }
  std::string text, fileName;
  if (!loadText(documentName, text, fileName)) {
    reportError("sub-document '" + documentName + "' not found ('" + fileName + "')");
    return nullptr;
  }
  // The sub-document starts with an empty path, so its log lines show paths from its own root and
  // the node depth limit applies to it afresh. The outer path returns before the failure is
  // reported, which makes that message name the embedding node.
  std::vector<std::string> outerPath;
  outerPath.swap(path_);
  RefPtr<TimelinePlayer> player = TimelinePlayer::create();
  Node* root = readDocument(text, documentName, fileName, *player);
  path_.swap(outerPath);
  if (!root) {
    reportError("sub-document '" + documentName + "' could not be read");
    return nullptr;
  }
  // Recorded only after success, so a lookup by a node whose sub-document failed gives null.
  subDocumentPlayers_.emplace_back(subDocumentNode, player);
  return root;
}

TimelinePlayer* LayoutReader::getAnimationManagerForFile(Node* subDocumentNode) const {
  for (const auto& [node, player] : subDocumentPlayers_)
    if (node.get() == subDocumentNode) return player.get();
  return nullptr;
}

// With duplicate names the first one stored wins. Members are assigned after a node's children are
// read, so a nested node comes before its ancestor of the same name.
Node* LayoutReader::getUnclaimedMember(const std::string& name) const {
  for (const auto& [memberName, node] : unclaimed_)
    if (memberName == name) return node.get();
  return nullptr;
}

// The innermost open document's player, so that keyframes land in their own document's timelines;
// outside a read, the root document's.
TimelinePlayer* LayoutReader::getCurrentTimelinePlayer() const {
  return documents_.empty() ? player_.get() : documents_.back().player;
}

// The stack is not reset for a sub-document: its root sees the size that was on top when the
// embedding began.
Size LayoutReader::getParentSize() const {
  return parentSizes_.empty() ? getRootContainerSize() : parentSizes_.back();
}

// Answers only during a loader's createNode; at other times there is nothing to find. The result
// holds references into the parsed document, so loaders should convert the value at once and not
// store the property.
std::optional<LayoutProperty> LayoutReader::getCreationProperty(const std::string& name) const {
  if (!creationProperties_) return std::nullopt;
  auto it = creationProperties_->find(name);
  if (it == creationProperties_->end()) return std::nullopt;
  return LayoutProperty(it.key(), it.value(), *this);
}

void LayoutReader::reportError(const std::string& problem) const {
  const std::string document = documents_.empty() ? std::string() : documents_.back().name;
  if (path_.empty())
    KOVO_LOG("Layout '%s': %s", document.c_str(), problem.c_str());
  else
    KOVO_LOG("Layout '%s': node '%s': %s", document.c_str(), nodePath().c_str(), problem.c_str());
}

// Gives paths such as "Layer[0]/LabelBMFont[2]": kind and position among the siblings, from the
// document's root down.
std::string LayoutReader::nodePath() const {
  std::string path;
  for (const std::string& segment : path_) path += (path.empty() ? "" : "/") + segment;
  return path;
}

Node* LayoutReader::readDocument(const std::string& text, const std::string& documentName,
                                 const std::string& fileName, TimelinePlayer& player) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // This handler must stay ahead of the general one, its base class, because only a parse error
    // carries the byte position that the line number comes from.
    KOVO_LOG("Layout '%s' line %d: malformed JSON: %s", fileName.c_str(), lineOfByte(text, error.byte), error.what());
    return nullptr;
  } catch (const Json::exception& error) {
    KOVO_LOG("Layout '%s': malformed JSON: %s", fileName.c_str(), error.what());
    return nullptr;
  }
  const Json* rootDescription = document.is_object() ? member(document, "root") : nullptr;
  if (!rootDescription || !rootDescription->is_object()) {
    KOVO_LOG("Layout '%s': no \"root\" node object", fileName.c_str());
    return nullptr;
  }
  // Pushed before anything is read, so that errors name this document and getCurrentTimelinePlayer
  // finds its player. Declarations come before nodes because keyframes are accepted only for
  // timelines that already exist.
  documents_.push_back(Document{documentName, &player});
  readTimelineDeclarations(document, player);
  RefPtr<Node> root = readNode(*rootDescription, 0);
  documents_.pop_back();
  // The player gets its root only when the tree could be read; the timelines stay declared either
  // way.
  if (root) player.setRootNode(root);
  return root.get();
}

void LayoutReader::readTimelineDeclarations(const Json& document, TimelinePlayer& player) {
  const Json* timelines = member(document, "timelines");
  if (!timelines) return;
  if (!timelines->is_array()) {
    reportError("\"timelines\" must be an array");
    return;
  }
  for (const Json& declaration : *timelines) {
    // Each lookup depends on the one before: a declaration that is no object gives a null name,
    // hence a null duration, and fails the test below without being searched.
    const Json* name = declaration.is_object() ? member(declaration, "name") : nullptr;
    const Json* duration = name ? member(declaration, "duration") : nullptr;
    const Json* next = name ? member(declaration, "next") : nullptr;
    const bool valid = name && name->is_string() && duration && duration->is_number() &&
                       LayoutProperty::numberValue(*duration) >= 0 && (!next || next->is_string());
    if (!valid) {
      reportError("a timeline needs a \"name\", a \"duration\" of 0 or more seconds and may have a \"next\" name");
      continue;
    }
    if (!player.addTimeline(Timeline(name->get<std::string>(), LayoutProperty::numberValue(*duration),
                                     next ? next->get<std::string>() : std::string())))
      reportError("timeline '" + name->get<std::string>() + "' is declared twice");
  }
  // Chains are checked once all names are in, so a timeline may name one declared further down. An
  // unknown target is only logged and the timeline is kept.
  for (const Timeline& timeline : player.getTimelines())
    if (!timeline.getNext().empty() && !player.findTimeline(timeline.getNext()))
      reportError("timeline '" + timeline.getName() + "' chains to unknown timeline '" + timeline.getNext() + "'");
}

Node* LayoutReader::readNode(const Json& description, size_t index) {
  const Json* kind = description.is_object() ? member(description, "kind") : nullptr;
  const std::string kindName = kind && kind->is_string() ? kind->get<std::string>() : "?";
  // The segment is pushed before the depth test so that the error names the refused node. A path
  // of 64 segments is accepted; the 65th level yields null and its subtree is not read.
  path_.push_back(kindName + "[" + std::to_string(index) + "]");
  Node* node = nullptr;
  if (path_.size() > kMaxNodeDepth)
    reportError("nodes nested too deep");
  else
    node = createNode(description);
  path_.pop_back();
  return node;
}

// The order of steps matters: the loader makes the node, tracks are read, properties applied,
// children added, the loader told, and the finished node offered to the owner. Only a bad
// description, an unknown kind or a loader that makes nothing costs the node; later errors are
// logged and the node stays.
Node* LayoutReader::createNode(const Json& description) {
  if (!description.is_object()) {
    reportError("a node must be an object");
    return nullptr;
  }
  const Json* kind = member(description, "kind");
  if (!kind || !kind->is_string()) {
    reportError("a node needs a \"kind\"");
    return nullptr;
  }
  NodeLoader* loader = library_->getNodeLoader(kind->get<std::string>());
  if (!loader) {
    reportError("unknown kind '" + kind->get<std::string>() + "'");
    return nullptr;
  }
  const Json* properties = member(description, "properties");
  // Set just around the loader's createNode, for kinds that need some properties to construct
  // their node. The same properties still go through applyProperties afterwards.
  creationProperties_ = properties && properties->is_object() ? properties : nullptr;
  RefPtr<Node> node = loader->createNode(*this);
  creationProperties_ = nullptr;
  if (!node) {
    reportError("kind '" + kind->get<std::string>() + "' could not make its node");
    return nullptr;
  }
  for (const auto& [key, value] : description.items())
    if (!isKnownNodeKey(key)) reportError("unknown key '" + key + "'");
  const Json* tag = member(description, "tag");
  if (tag && tag->is_number_integer())
    node->setTag(tag->get<int>());
  else if (tag)
    reportError("\"tag\" must be an integer");
  // Collected here and noted only after applyProperties, when the node carries the values its
  // document gives it.
  std::vector<std::pair<std::string, AnimatedProperty>> animated;
  if (const Json* timelines = member(description, "timelines")) readKeyframeTracks(node, *timelines, animated);
  if (properties) applyProperties(node, *loader, *properties);
  for (const auto& [timelineName, property] : animated)
    getCurrentTimelinePlayer()->noteAnimatedProperty(node, property, timelineName);
  // Children follow the properties because readChildren takes the node's content size as their
  // parent size.
  if (const Json* children = member(description, "children")) readChildren(node, *children);
  loader->onNodeLoaded(node, *this);
  // Comes last, so the owner receives a node with its properties and children in place.
  const Json* memberName = member(description, "member");
  if (memberName && memberName->is_string() && !memberName->get<std::string>().empty())
    assignMember(memberName->get<std::string>(), node);
  else if (memberName)
    reportError("\"member\" must be a name");
  return node.get();  // still held by the autorelease pool
}

void LayoutReader::applyProperties(Node* node, NodeLoader& loader, const Json& properties) {
  if (!properties.is_object()) {
    reportError("\"properties\" must be an object");
    return;
  }
  // The properties are applied in the order they are written, since the JSON type keeps it. One
  // the loader does not know is logged and the rest still apply.
  for (const auto& [name, value] : properties.items()) {
    const std::string& propertyName = name;
    LayoutProperty property(propertyName, value, *this);
    if (!loader.applyProperty(node, property, *this)) reportError("unknown property '" + propertyName + "'");
  }
}

void LayoutReader::readChildren(Node* node, const Json& children) {
  if (!children.is_array()) {
    reportError("\"children\" must be an array");
    return;
  }
  // Taken once before the loop, so children that alter the parent's size do not change what their
  // later siblings see.
  parentSizes_.push_back(node->getContentSize());
  // A child that cannot be read is left out and its siblings keep their written index: if the
  // second of three fails, the third is still "[2]" in log lines.
  for (size_t i = 0; i < children.size(); ++i)
    if (Node* child = readNode(children[i], i)) node->addChild(child);
  parentSizes_.pop_back();
}

void LayoutReader::assignMember(const std::string& memberName, Node* node) {
  // Nodes inside sub-documents are offered to the same owner. Without an assigner, or when it
  // declines, the node is kept for getUnclaimedMember.
  if (assigner_ && assigner_->assignMember(owner_, memberName, node)) return;
  unclaimed_.emplace_back(memberName, node);
}

void LayoutReader::readKeyframeTracks(Node* node, const Json& timelines,
                                      std::vector<std::pair<std::string, AnimatedProperty>>& animated) {
  if (!timelines.is_object()) {
    reportError("\"timelines\" of a node must be an object of timeline names");
    return;
  }
  TimelinePlayer* player = getCurrentTimelinePlayer();
  // Timelines are looked up in the current document only, so a sub-document must declare the ones
  // its nodes use.
  for (const auto& [timelineName, tracks] : timelines.items()) {
    Timeline* timeline = player->findTimeline(timelineName);
    if (!timeline) {
      reportError("keyframes for undeclared timeline '" + timelineName + "'");
      continue;
    }
    if (!tracks.is_object()) {
      reportError("timeline '" + timelineName + "' must map property names to keyframes");
      continue;
    }
    for (const auto& [propertyName, keyframes] : tracks.items())
      if (auto property = readTrack(node, *timeline, propertyName, keyframes))
        animated.emplace_back(timelineName, *property);
  }
}

// Returns the property only if a track was really added, so createNode notes nothing for a
// rejected one.
std::optional<AnimatedProperty> LayoutReader::readTrack(Node* node, Timeline& timeline,
                                                        const std::string& propertyName, const Json& keyframes) {
  auto property = animated_property::fromName(propertyName);
  if (!property) {
    reportError("timeline '" + timeline.getName() + "' cannot animate property '" + propertyName + "'");
    return std::nullopt;
  }
  if (!keyframes.is_array() || keyframes.empty()) {
    reportError("timeline '" + timeline.getName() + "': '" + propertyName + "' needs an array of keyframes");
    return std::nullopt;
  }
  std::vector<Keyframe> frames;
  // Malformed keyframes are dropped one by one: with three written and the second bad, the track
  // has two. It is given up only when none remains.
  for (const Json& description : keyframes) {
    Keyframe keyframe;
    if (readKeyframe(*property, propertyName, description, keyframe)) frames.push_back(std::move(keyframe));
  }
  if (frames.empty()) return std::nullopt;
  timeline.addTrack(TimelineTrack(node, *property, std::move(frames)));
  return property;
}

// On false the keyframe may be partly filled, for instance with its time, so the caller must
// discard it.
bool LayoutReader::readKeyframe(AnimatedProperty property, const std::string& propertyName, const Json& description,
                                Keyframe& keyframe) {
  const Json* time = description.is_object() ? member(description, "time") : nullptr;
  const Json* value = time ? member(description, "value") : nullptr;
  if (!time || !time->is_number() || LayoutProperty::numberValue(*time) < 0 || !value) {
    reportError("a keyframe of '" + propertyName + "' needs a \"time\" of 0 or more and a \"value\"");
    return false;
  }
  keyframe.time = LayoutProperty::numberValue(*time);
  // The curve and its rate are optional and independent; one left out keeps the keyframe's
  // default. One that is present but wrong rejects the whole keyframe.
  if (const Json* curve = member(description, "curve")) {
    auto kind = curve->is_string() ? TimelineCurve::kindFromName(curve->get<std::string>()) : std::nullopt;
    if (!kind) {
      reportError("a keyframe of '" + propertyName + "' has an unknown curve (linear, instant, easeIn, easeOut, "
                  "easeInOut)");
      return false;
    }
    keyframe.curve.kind = *kind;
  }
  if (const Json* rate = member(description, "rate")) {
    if (!rate->is_number() || LayoutProperty::numberValue(*rate) <= 0) {
      reportError("a keyframe of '" + propertyName + "' needs a positive \"rate\"");
      return false;
    }
    keyframe.curve.rate = LayoutProperty::numberValue(*rate);
  }
  // Wrapped as a property so that conversion errors name the animated property and the node's
  // path.
  LayoutProperty keyframeValue(propertyName, *value, *this);
  auto parsed = animated_property::parse(property, keyframeValue);
  if (!parsed) return false;
  keyframe.value = std::move(*parsed);
  return true;
}

}  // namespace eng
