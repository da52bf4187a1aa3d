/*
 * Reads small JSON documents from memory through eng::LayoutReader and checks the nodes, members,
 * timeline players and log lines that come out. A test puts text into documents, calls read and
 * inspects the returned root. The resolution scale, the assigner and additional loaders are set
 * before the read, because they act while the tree is being built. The log is part of the
 * contract: several tests want it empty after a good document, and the faulty documents must leave
 * a line that names the fault.
 */
#include "LayoutTestSupport.h"

#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

using layout_test::LayoutTest;
using layout_test::RecordingOwner;

namespace {

// A document whose root holds the given children.
std::string documentWithChildren(const std::string& children) {
  // The argument is the bare inside of a JSON array: objects separated by commas, without
  // brackets. The root's size of 200 x 100 is what percentages and corners in the children are
  // measured against.
  return R"({"root": {"kind": "Node", "properties": {"contentSize": [200, 100]}, "children": [)" + children + "]}}";
}

}  // namespace

TEST_F(LayoutTest, BuildsKindsTagsPropertiesAndChildrenInOrder) {
  documents["screen"] = R"({
    "root": {"kind": "Layer", "properties": {"touchEnabled": true}, "children": [
      {"kind": "LayerColor", "tag": 7, "properties": {"color": [10, 20, 30], "opacity": 128,
                                                     "contentSize": [40, 50]}},
      {"kind": "Node", "tag": 2, "properties": {"position": [5, 6], "anchorPoint": [0.5, 0.5],
        "scale": [2, 3], "rotation": 45, "visible": false, "zOrder": -1}}
    ]}})";
  eng::Node* root = read("screen");
  ASSERT_NE(root, nullptr);
  auto* layer = dynamic_cast<eng::Layer*>(root);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isTouchEnabled());
  ASSERT_EQ(root->getChildrenCount(), 2u);

  auto* colour = dynamic_cast<eng::LayerColor*>(root->getChildByTag(7));
  ASSERT_NE(colour, nullptr);
  // The document gives colour and opacity as two properties; the opacity of 128 must arrive as the
  // alpha of the fill colour.
  EXPECT_EQ(colour->getFillColor(), (eng::Color4B{10, 20, 30, 128}));
  EXPECT_EQ(colour->getContentSize(), (eng::Size{40, 50}));

  eng::Node* node = root->getChildByTag(2);
  EXPECT_EQ(node->getPosition(), (eng::Point{5, 6}));
  EXPECT_EQ(node->getAnchorPoint(), (eng::Point{0.5f, 0.5f}));
  EXPECT_EQ(node->getScaleX(), 2);
  EXPECT_EQ(node->getScaleY(), 3);
  EXPECT_EQ(node->getRotation(), 45);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getZOrder(), -1);
  // This node comes second in the document, so document order alone would put the child with tag 7
  // in front.
  EXPECT_EQ(root->getChildren().front(), node) << "z-order sorts children";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LayoutTest, LengthsFollowTheResolutionScaleAndTheParent) {
  // A case sets one property and leaves the expected value of the other at {}. Both are compared,
  // so a position that also changed the size would fail.
  struct Case {
    const char* property;
    const char* value;
    eng::Point position;
    eng::Size size;
  };
  // The parent is 200 x 100 design points; the resolution scale is 2.
  const Case cases[] = {
      {"position", "[10, 20]", {20, 40}, {}},
      {"position", R"({"x": 50, "y": 25, "unit": "percent"})", {200, 50}, {}},
      {"position", R"({"x": 10, "y": 5, "corner": "topRight"})", {380, 190}, {}},
      {"position", R"({"x": 10, "y": 5, "corner": "topLeft"})", {20, 190}, {}},
      {"position", R"({"x": 3, "y": 4})", {6, 8}, {}},
      {"contentSize", "[30, 40]", {}, {60, 80}},
      {"contentSize", R"({"width": 50, "height": 100, "unit": "percent"})", {}, {200, 200}},
  };
  // Plain numbers are doubled: [10, 20] gives {20, 40}. Percentages refer to the parent's scaled
  // size of 400 x 200, so 50 and 25 give {200, 50}. From topRight the offsets run inwards: 400 - 2
  // * 10 = 380 and 200 - 2 * 5 = 190. From topLeft x stays 20 and just y is measured from the top.
  reader->setResolutionScale(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " " + c.value);
    // The first case becomes {"kind": "Node", "properties": {"position": [10, 20]}}. The value
    // goes in unquoted, so it must be valid JSON itself.
    documents["doc"] = documentWithChildren(std::string(R"({"kind": "Node", "properties": {")") + c.property +
                                            "\": " + c.value + "}}");
    eng::Node* root = read("doc");
    // A failed ASSERT leaves the test function, so the cases after it do not run.
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getPosition(), c.position);
    EXPECT_EQ(root->getChildren()[0]->getContentSize(), c.size);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LayoutTest, ScaleCanFollowTheResolution) {
  reader->setResolutionScale(2);
  documents["doc"] = R"({"root": {"kind": "Node", "properties": {"scale": {"x": 1, "y": 1.5, "resolution": true}}}})";
  eng::Node* root = read("doc");
  ASSERT_NE(root, nullptr);
  // With "resolution" set the factors are multiplied by the resolution scale: 1 * 2 = 2 here and
  // 1.5 * 2 = 3 for y.
  EXPECT_EQ(root->getScaleX(), 2);
  EXPECT_EQ(root->getScaleY(), 3);
}

TEST_F(LayoutTest, FirstMatchingMemberNameWinsAndUnclaimedMembersStayWithTheReader) {
  documents["doc"] = documentWithChildren(R"(
      {"kind": "Node", "tag": 1, "member": "title"},
      {"kind": "Node", "tag": 2, "member": "extra"},
      {"kind": "Node", "tag": 3, "member": "button"})");
  // "title" appears twice in the owner's table: the first entry takes it.
  auto owner = eng::makeRef<RecordingOwner>(std::vector<std::string>{"button", "title", "title"});
  // The assigner is fixed when a reader is created, so the one from SetUp is replaced before the
  // read.
  reader = makeReader(owner.get());
  eng::Node* root = read("doc", owner.get());
  ASSERT_NE(root, nullptr);
  // Members are offered in document order, not in the order of the owner's table. "extra" is
  // offered too, and it is the owner's refusal that leaves it with the reader.
  EXPECT_EQ(owner->offered, (std::vector<std::string>{"title", "extra", "button"}));
  EXPECT_EQ(owner->slot(0), root->getChildByTag(3));
  EXPECT_EQ(owner->slot(1), root->getChildByTag(1));
  EXPECT_EQ(owner->slot(2), nullptr);
  ASSERT_EQ(reader->getUnclaimedMembers().size(), 1u);
  EXPECT_EQ(reader->getUnclaimedMember("extra"), root->getChildByTag(2));
  // A claimed member is not kept a second time by the reader, so asking for it gives null.
  EXPECT_EQ(reader->getUnclaimedMember("title"), nullptr);
}

TEST_F(LayoutTest, WithoutAnAssignerEveryMemberIsUnclaimed) {
  documents["doc"] = documentWithChildren(R"({"kind": "Node", "member": "a"}, {"kind": "Node", "member": "b"})");
  // SetUp made this reader with a null assigner, so nobody can claim "a" or "b".
  ASSERT_NE(read("doc"), nullptr);
  EXPECT_EQ(reader->getUnclaimedMembers().size(), 2u);
}

TEST_F(LayoutTest, SubDocumentHasItsOwnPlayerAndBindsToTheSameOwner) {
  documents["panel"] = R"({
    "timelines": [{"name": "slide", "duration": 1}],
    "root": {"kind": "Node", "properties": {"contentSize": [30, 40]}, "children": [
      {"kind": "Node", "member": "inner", "timelines": {"slide": {"position": [{"time": 0, "value": [0, 0]}]}}}]}})";
  documents["screen"] = R"({
    "timelines": [{"name": "open", "duration": 1}],
    "root": {"kind": "Node", "children": [
      {"kind": "SubDocument", "member": "panel", "properties": {"document": "panel", "position": [5, 5]}},
      {"kind": "Node", "member": "plain"}]}})";
  auto owner = eng::makeRef<RecordingOwner>(std::vector<std::string>{"panel", "inner", "plain"});
  reader = makeReader(owner.get());
  eng::Node* root = read("screen", owner.get());
  ASSERT_NE(root, nullptr);
  // The SubDocument node claimed as "panel" stands for the root of the embedded document. "screen"
  // gives it no size, so the 30 x 40 checked below must come from the "panel" document.
  eng::Node* panel = owner->slot(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), (eng::Size{30, 40}));
  ASSERT_NE(owner->slot(1), nullptr) << "members inside the sub-document go to the owner";

  // The player is looked up by the node that embeds the document. Timelines stay apart in both
  // directions: "slide" belongs to the inner player and "open" to the outer one.
  eng::TimelinePlayer* panelPlayer = reader->getAnimationManagerForFile(panel);
  ASSERT_NE(panelPlayer, nullptr);
  EXPECT_NE(panelPlayer, reader->getAnimationManager());
  EXPECT_NE(panelPlayer->findTimeline("slide"), nullptr);
  EXPECT_EQ(panelPlayer->findTimeline("open"), nullptr);
  EXPECT_EQ(reader->getAnimationManager()->findTimeline("slide"), nullptr);
  // "plain" embeds no document, so there is no player for it.
  EXPECT_EQ(reader->getAnimationManagerForFile(owner->slot(2)), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LayoutTest, ContentErrorsNameTheDocumentThePathAndTheFault) {
  struct Case {
    const char* text;
    const char* expectedLine;
    // False where no tree can be started: malformed JSON or no root object. In the other cases the
    // fault lies in a node, a property or a timeline; it is logged and the root is still returned.
    bool readsRoot;
  };
  const Case cases[] = {
      {"{\n  \"root\": {\"kind\": \"Node\",,}\n}", "Layout 'layouts/doc.json' line 2: malformed JSON", false},
      {R"({"nodes": []})", "Layout 'layouts/doc.json': no \"root\" node object", false},
      {R"({"root": {"kind": "Node", "children": [{"kind": "Widget"}]}})",
       "Layout 'doc': node 'Node[0]/Widget[0]': unknown kind 'Widget'", true},
      {R"({"root": {"kind": "Node", "children": [{"kind": "Node"}, {"kind": "Layer", "properties": {"glow": 1}}]}})",
       "Layout 'doc': node 'Node[0]/Layer[1]': unknown property 'glow'", true},
      {R"({"root": {"kind": "Node", "properties": {"rotation": "left"}}})",
       "Layout 'doc': node 'Node[0]': property 'rotation' expects a number", true},
      {R"({"root": {"kind": "SubDocument", "properties": {"document": "absent"}}})",
       "Layout 'doc': node 'SubDocument[0]': sub-document 'absent' not found ('layouts/absent.json')", true},
      {R"({"root": {"kind": "SubDocument", "properties": {"document": "doc"}}})",
       "Layout 'doc': node 'SubDocument[0]': sub-document 'doc' includes itself", true},
      {R"({"root": {"kind": "Node", "timelines": {"open": {"opacity": [{"time": 0, "value": 0}]}}}})",
       "Layout 'doc': node 'Node[0]': keyframes for undeclared timeline 'open'", true},
      {R"({"timelines": [{"name": "a", "duration": 1, "next": "b"}], "root": {"kind": "Node"}})",
       "Layout 'doc': timeline 'a' chains to unknown timeline 'b'", true},
      {R"({"root": {"kind": "Node", "colour": [1, 2, 3]}})", "Layout 'doc': node 'Node[0]': unknown key 'colour'",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this a line left by an earlier case could satisfy the check of a later one.
    log.clear();
    documents["doc"] = c.text;
    eng::Node* root = read("doc");
    EXPECT_EQ(root != nullptr, c.readsRoot);
    // The log may be empty when this check fails, so front() is guarded.
    EXPECT_TRUE(log.contains(c.expectedLine)) << (log.lines().empty() ? "no log line" : log.lines().front());
  }
}

TEST_F(LayoutTest, AMissingDocumentIsReported) {
  EXPECT_EQ(read("nowhere"), nullptr);
  EXPECT_TRUE(log.contains("Layout 'nowhere': cannot read 'layouts/nowhere.json'"));
}

TEST_F(LayoutTest, ABrokenNodeIsSkippedAndItsSiblingsStillLoad) {
  documents["doc"] =
      documentWithChildren(R"({"kind": "Widget", "children": [{"kind": "Node"}]}, {"kind": "Node", "tag": 4})");
  eng::Node* root = read("doc");
  ASSERT_NE(root, nullptr);
  // One child is left: the unknown "Widget" is dropped together with its own child, which does not
  // move up to the root.
  ASSERT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(root->getChildren()[0]->getTag(), 4);
}

TEST_F(LayoutTest, KindsCanBeUnregisteredAndReplaced) {
  eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
  EXPECT_NE(library->getNodeLoader("Layer"), nullptr);
  library->unregisterNodeLoader("Layer");
  EXPECT_EQ(library->getNodeLoader("Layer"), nullptr);
  auto replacement = eng::makeRef<eng::NodeLoader>();
  // "Node" already has a loader in the default library; registering the name again replaces it,
  // with no need to unregister first.
  library->registerNodeLoader("Node", replacement);
  EXPECT_EQ(library->getNodeLoader("Node"), replacement.get());
}

namespace {

// A game-style kind: its own property, everything else from the layer loader.
class GlowLayerLoader : public eng::LayerLoader {
public:
  // Names other than "glow" go to the base with its answer passed back unchanged. If they were
  // answered here, "touchEnabled" and "position" in the test below would never reach the node.
  bool applyProperty(eng::Node* node, const eng::LayoutProperty& property, eng::LayoutReader& reader) override {
    if (property.getName() != "glow") return eng::LayerLoader::applyProperty(node, property, reader);
    // A value that is no number is stored as -1. The field starts at 0, so the two failures, a bad
    // value and a property that never arrived, can be told apart.
    glow = property.toFloat().value_or(-1);
    return true;
  }
  void onNodeLoaded(eng::Node* node, eng::LayoutReader&) override {
    // The count is taken during the call, since reading it from the node afterwards could not show
    // when the hook ran.
    childrenWhenLoaded = node->getChildrenCount();
    ++loadedCount;
  }
  float glow = 0;
  size_t childrenWhenLoaded = 0;
  int loadedCount = 0;
};

}  // namespace

TEST_F(LayoutTest, DerivedKindHandlesItsOwnPropertiesAndPassesTheRestToItsBase) {
  auto glowLoader = eng::makeRef<GlowLayerLoader>();
  // The loader is registered before the read and also held by the test, so what it recorded can be
  // examined afterwards.
  reader->getNodeLoaderLibrary()->registerNodeLoader("GlowLayer", glowLoader);
  documents["doc"] = R"({"root": {"kind": "GlowLayer",
      "properties": {"glow": 0.5, "touchEnabled": true, "position": [1, 2]},
      "children": [{"kind": "Node"}, {"kind": "Node"}]}})";
  // GlowLayerLoader overrides no creation of nodes, so the cast expects the Layer that its base
  // makes.
  auto* layer = dynamic_cast<eng::Layer*>(read("doc"));
  ASSERT_NE(layer, nullptr);
  // 0.5 is exact in binary, so a plain comparison is enough.
  EXPECT_EQ(glowLoader->glow, 0.5f);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_EQ(layer->getPosition(), (eng::Point{1, 2}));
  EXPECT_EQ(glowLoader->loadedCount, 1);
  EXPECT_EQ(glowLoader->childrenWhenLoaded, 2u) << "the hook runs once everything is in place";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LayoutTest, DocumentsEmbeddingEachOtherCannotMultiplyWithoutEnd) {
  // Every name below is the same document, so each level embeds all the
  // others again: only the limits stop the tree of reads.
  std::string children;
  // The names are entered with empty text first, because the text they share is complete only when
  // the loop has added the last child. With nine names per document the first level asks for 9
  // documents and the second already for 81.
  for (char name = 'a'; name <= 'i'; ++name) {
    documents[std::string(1, name)] = "";
    children += std::string(children.empty() ? "" : ",") +
                R"({"kind": "SubDocument", "properties": {"document": ")" + name + "\"}}";
  }
  const std::string document = documentWithChildren(children);
  for (auto& entry : documents) entry.second = document;
  // "doc" is not among the embedded names, so the read starts from outside the circle.
  documents["doc"] = document;
  // Reaching the limits is logged and cuts off the branch concerned; the read as a whole still
  // returns a root.
  ASSERT_NE(read("doc"), nullptr);
  EXPECT_TRUE(log.contains("is beyond the limits of nesting"));
}
