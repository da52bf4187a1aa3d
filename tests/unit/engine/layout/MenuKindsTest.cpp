/*
 * Checks menus, nine-slice sprites and scroll views built from documents, above all how a callback
 * name becomes a bound handler. The resolver turns the name into a method, the owner passed to
 * read is the object it is called on, and activate then sends the press. A reader without a
 * resolver leaves callbacks unbound and says nothing, whereas a resolver that does not know the
 * name causes a log line.
 */
#include "LayoutTestSupport.h"

#include "engine/effects/Scale9Sprite.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/ScrollView.h"

namespace {

// Resolves callbacks by a name table, as screens do.
class ButtonOwner : public eng::Ref, public eng::LayoutSelectorResolver {
public:
  // The result names a method but carries no object. Null says that the owner has no such handler,
  // which the reader reports.
  eng::MenuHandler resolveMenuSelector(eng::Ref*, const std::string& callbackName) override {
    if (callbackName == "onPlay") return eng::menuHandler(&ButtonOwner::onPlay);
    if (callbackName == "onQuit") return eng::menuHandler(&ButtonOwner::onQuit);
    return nullptr;
  }
  void onPlay(eng::Ref* sender) { pressed.push_back({"play", sender}); }
  void onQuit(eng::Ref* sender) { pressed.push_back({"quit", sender}); }

  // Senders are kept as plain pointers, for comparing addresses; they do not keep the items alive.
  std::vector<std::pair<std::string, eng::Ref*>> pressed;
};

// Three items for three situations: a normal button, a label disabled by the document, and an
// image whose callback "onFly" ButtonOwner does not know.
const char* const kButtons = R"({"root": {"kind": "Menu", "children": [
    {"kind": "MenuItemImage", "tag": 1, "properties": {
      "normalFrame": {"sheet": "layout-sheet.plist", "frame": "red.png"},
      "selectedFrame": {"sheet": "layout-sheet.plist", "frame": "green.png"}, "callback": "onPlay"}},
    {"kind": "MenuItemLabel", "tag": 2, "properties": {"fontFile": "test-font.fnt", "string": "Quit",
      "callback": "onQuit", "isEnabled": false, "disabledColor": [1, 2, 3]}},
    {"kind": "MenuItemImage", "tag": 3,
     "properties": {"normalFrame": {"frame": "layout-image.png"}, "callback": "onFly"}}]}})";

class MenuKindsTest : public layout_test::ContentLayoutTest {
protected:
  void SetUp() override {
    ContentLayoutTest::SetUp();
    documents["buttons"] = kButtons;
  }
};

}  // namespace

TEST_F(MenuKindsTest, CallbacksBindToTheOwnersHandlers) {
  auto owner = eng::makeRef<ButtonOwner>();
  // The owner is passed twice, here as the resolver of names and below as the target of the
  // handlers.
  reader = makeReader(nullptr, owner.get());
  eng::Node* root = read("buttons", owner.get());
  ASSERT_NE(root, nullptr);
  auto* play = dynamic_cast<eng::MenuItemImage*>(root->getChildByTag(1));
  auto* quit = dynamic_cast<eng::MenuItemLabel*>(root->getChildByTag(2));
  auto* fly = dynamic_cast<eng::MenuItemImage*>(root->getChildByTag(3));
  ASSERT_TRUE(play && quit && fly);
  EXPECT_NE(dynamic_cast<eng::Menu*>(root), nullptr);

  play->activate();
  // The document disables this item. It is enabled first, so the test does not depend on what a
  // disabled item does when activated.
  quit->setEnabled(true);
  quit->activate();
  fly->activate();
  // Three items were activated, but "fly" has no handler and adds nothing.
  ASSERT_EQ(owner->pressed.size(), 2u);
  EXPECT_EQ(owner->pressed[0], (std::pair<std::string, eng::Ref*>{"play", play}));
  EXPECT_EQ(owner->pressed[1], (std::pair<std::string, eng::Ref*>{"quit", quit}));
  EXPECT_EQ(fly->getTarget(), nullptr);
  // The index counts siblings of any kind: this is the second MenuItemImage but the third child,
  // hence [2].
  EXPECT_TRUE(log.contains("Layout 'buttons': node 'Menu[0]/MenuItemImage[2]': the owner has no handler for "
                           "callback 'onFly'"));
}

TEST_F(MenuKindsTest, ItemsTakeTheirImagesLabelsAndStates) {
  // The reader from SetUp is used here; it has no resolver.
  eng::Node* root = read("buttons");
  ASSERT_NE(root, nullptr);
  auto* play = dynamic_cast<eng::MenuItemImage*>(root->getChildByTag(1));
  ASSERT_NE(play, nullptr);
  EXPECT_NE(play->getSelectedImage(), nullptr);
  // The item takes the size of its normal frame, 8 x 8 in the sheet.
  EXPECT_EQ(play->getContentSize(), (eng::Size{8, 8}));
  auto* quit = dynamic_cast<eng::MenuItemLabel*>(root->getChildByTag(2));
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(quit->isEnabled());
  EXPECT_EQ(quit->getDisabledColor(), (eng::Color3B{1, 2, 3}));
  EXPECT_TRUE(log.lines().empty()) << "without a resolver callbacks stay unbound silently";
}

TEST_F(MenuKindsTest, NineSliceTakesFrameInsetsAndSize) {
  reader->setResolutionScale(2);
  documents["panel"] = R"({"root": {"kind": "Scale9Sprite", "properties": {
      "spriteFrame": {"sheet": "layout-sheet.plist", "frame": "red.png"}, "capInsets": [2, 2, 4, 4],
      "preferredSize": [30, 20]}}})";
  auto* panel = dynamic_cast<eng::Scale9Sprite*>(read("panel"));
  ASSERT_NE(panel, nullptr);
  // The insets are not multiplied by the resolution scale, while the preferred size is: 30 x 20
  // becomes 60 x 40.
  EXPECT_EQ(panel->getCapInsets(), (eng::Rect{2, 2, 4, 4}));
  EXPECT_EQ(panel->getPreferredSize(), (eng::Size{60, 40}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MenuKindsTest, ScrollViewScrollsItsChildren) {
  documents["credits"] = R"({"root": {"kind": "Node", "properties": {"contentSize": [200, 100]}, "children": [
      {"kind": "ScrollView", "member": "view", "properties": {"viewSize": [50, 40], "direction": "vertical",
        "contentSize": [50, 300]},
       "children": [{"kind": "Node", "member": "text", "properties": {"position": [0, 250]}}]},
      {"kind": "ScrollView", "member": "whole"}]}})";
  ASSERT_NE(read("credits"), nullptr);
  auto* view = dynamic_cast<eng::ScrollView*>(reader->getUnclaimedMember("view"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewSize(), (eng::Size{50, 40}));
  EXPECT_EQ(view->getDirection(), eng::ScrollDirection::Vertical);
  // The "contentSize" of a scroll view goes to its container, the part that moves. Here 300 units
  // of content stand behind a view 40 high.
  EXPECT_EQ(view->getContainer()->getContentSize(), (eng::Size{50, 300}));
  // Children from the document must hang under the container and not under the view itself, or
  // they would not move with the content.
  EXPECT_EQ(reader->getUnclaimedMember("text")->getParent(), view->getContainer());
  // This view has no properties in the document, so its size can come from nowhere but the 200 x
  // 100 root.
  auto* whole = dynamic_cast<eng::ScrollView*>(reader->getUnclaimedMember("whole"));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getViewSize(), (eng::Size{200, 100})) << "without a view size it shows its parent's size";
  EXPECT_TRUE(log.lines().empty());
}
