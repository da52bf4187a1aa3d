/*
 * Checks how sprites, batch nodes, bitmap font labels and particle systems come out of a document,
 * with art from the test content folders. readRoot wraps the JSON of one node into a document and
 * returns the root. Children are then fetched by member name from the reader, which holds them
 * because no assigner is set. Missing art leaves a sprite in the tree, whereas a label or particle
 * system that names no file gives no node.
 */
#include "LayoutTestSupport.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/text/LabelBMFont.h"

namespace {

class MediaKindsTest : public layout_test::ContentLayoutTest {
protected:
  // rootNode must be a complete JSON object. Both timelines are declared in the document, so a
  // node may carry keyframes for "blink", and "rest" can serve as a timeline without any. A
  // further call replaces the document of the one before.
  eng::Node* readRoot(const std::string& rootNode) {
    documents["doc"] = R"({"timelines": [{"name": "blink", "duration": 1}, {"name": "rest", "duration": 1}],
                           "root": )" + rootNode + "}";
    return read("doc");
  }
};

}  // namespace

TEST_F(MediaKindsTest, SpriteShowsASheetFrameOrAWholeImage) {
  auto* fromSheet = dynamic_cast<eng::Sprite*>(readRoot(R"({"kind": "Sprite", "properties": {
      "displayFrame": {"sheet": "layout-sheet.plist", "frame": "green.png"},
      "flipX": true, "blendFunc": "additive"}})"));
  ASSERT_NE(fromSheet, nullptr);
  // Compares pointers: the sprite must show the very frame held by the cache, not an equal one.
  EXPECT_EQ(fromSheet->displayFrame(), eng::SpriteFrameCache::getInstance().spriteFrameByName("green.png"));
  EXPECT_EQ(fromSheet->getContentSize(), (eng::Size{8, 8}));
  EXPECT_TRUE(fromSheet->isFlipX());
  EXPECT_EQ(fromSheet->getBlendFunc(), eng::BlendFunc::additive());

  // Without a "sheet" the frame name is taken as the name of an image file, shown whole at its 4 x
  // 4 size.
  auto* image = dynamic_cast<eng::Sprite*>(
      readRoot(R"({"kind": "Sprite", "properties": {"displayFrame": {"frame": "layout-image.png"}}})"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getContentSize(), (eng::Size{4, 4}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MediaKindsTest, MissingArtIsReportedAndTheSpriteStillLoads) {
  // The first sheet exists but lacks the frame; the second value names no sheet, so the image
  // itself is missing. The messages differ accordingly.
  const char* const cases[][2] = {
      {R"({"sheet": "layout-sheet.plist", "frame": "purple.png"})",
       "property 'displayFrame' names frame 'purple.png', which sheet 'layout-sheet.plist' does not have"},
      {R"({"frame": "nothing.png"})", "property 'displayFrame' names the missing image 'nothing.png'"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    log.clear();
    // The fault costs the sprite its picture, not its place: the node is still returned.
    EXPECT_NE(readRoot(std::string(R"({"kind": "Sprite", "properties": {"displayFrame": )") + value + "}}"), nullptr);
    EXPECT_TRUE(log.contains(expected));
  }
}

TEST_F(MediaKindsTest, FrameTimelinesKeepTheDocumentsFrameAsTheirBase) {
  eng::Node* root = readRoot(R"({"kind": "Node", "children": [
      {"kind": "Sprite", "member": "lamp",
       "properties": {"displayFrame": {"sheet": "layout-sheet.plist", "frame": "red.png"}},
       "timelines": {"blink": {"displayFrame": [
         {"time": 0.5, "value": {"sheet": "layout-sheet.plist", "frame": "green.png"}}]}}},
      {"kind": "Node"}]})");
  ASSERT_NE(root, nullptr);
  auto* lamp = dynamic_cast<eng::Sprite*>(reader->getUnclaimedMember("lamp"));
  ASSERT_NE(lamp, nullptr);
  // Looked up after the read, because it is the read that brings the sheet's frames into the
  // cache.
  eng::SpriteFrame* red = eng::SpriteFrameCache::getInstance().spriteFrameByName("red.png");
  eng::SpriteFrame* green = eng::SpriteFrameCache::getInstance().spriteFrameByName("green.png");
  eng::TimelinePlayer* player = reader->getAnimationManager();
  const eng::TimelineValue* base = player->getBaseValue(lamp, eng::AnimatedProperty::DisplayFrame);
  ASSERT_NE(base, nullptr);
  // std::get throws if the base holds another type of value, so this also checks that a frame was
  // stored.
  EXPECT_EQ(std::get<eng::RefPtr<eng::SpriteFrame>>(*base).get(), red);

  player->runTimeline("blink");
  // At 0.75 s the keyframe at 0.5 s has passed, so the lamp shows green.
  player->update(0.75f);
  EXPECT_EQ(lamp->displayFrame(), green);
  // "rest" has no keyframes for the lamp, so starting it must bring back the base frame. No update
  // is needed in between.
  player->runTimeline("rest");
  EXPECT_EQ(lamp->displayFrame(), red);
}

TEST_F(MediaKindsTest, BatchNodeLabelAndParticleKinds) {
  eng::Node* root = readRoot(R"({"kind": "Node", "children": [
      {"kind": "SpriteBatchNode", "member": "batch", "properties": {"texture": "layout-sheet.png", "blendFunc":
        {"src": "one", "dst": "oneMinusSrcAlpha"}}},
      {"kind": "LabelBMFont", "member": "label", "properties": {"fontFile": "test-font.fnt", "string": "Hi",
        "alignment": "center", "width": 100}},
      {"kind": "ParticleSystem", "member": "sparks",
       "properties": {"file": "sparks.plist", "positionType": "relative"}}]})");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  auto* batch = dynamic_cast<eng::SpriteBatchNode*>(reader->getUnclaimedMember("batch"));
  ASSERT_NE(batch, nullptr);
  EXPECT_NE(batch->getTexture(), nullptr);
  // Here "blendFunc" is a pair of factors; the sprite test above uses the preset name "additive"
  // for the same property.
  EXPECT_EQ(batch->getBlendFunc(), (eng::BlendFunc{eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}));

  auto* label = dynamic_cast<eng::LabelBMFont*>(reader->getUnclaimedMember("label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Hi");
  EXPECT_EQ(label->getAlignment(), eng::TextAlignment::Center);
  EXPECT_EQ(label->getWidth(), 100);

  auto* sparks = dynamic_cast<eng::ParticleSystem*>(reader->getUnclaimedMember("sparks"));
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->getPositionType(), eng::ParticlePositionType::Relative);
}

TEST_F(MediaKindsTest, KindsThatNeedAFileSayWhich) {
  const char* const cases[][2] = {
      {R"({"kind": "LabelBMFont", "properties": {"string": "x"}})", "a LabelBMFont needs a \"fontFile\""},
      {R"({"kind": "ParticleSystem"})", "a ParticleSystem needs a \"file\""},
  };
  for (const auto& [node, expected] : cases) {
    SCOPED_TRACE(node);
    log.clear();
    // The refused node is itself the root, so nothing is left to return.
    EXPECT_EQ(readRoot(node), nullptr);
    EXPECT_TRUE(log.contains(expected));
  }
}
