/*
 * Drives menus and their items through touches and direct calls, then checks highlighting,
 * activation and appearance. Most menu tests hand one reusable touch straight to the menu's began,
 * moved, ended and cancelled methods, while one goes through the dispatcher to cover registration
 * and the flip of the y axis. A receiver records the sender of each activation, so a test can tell
 * which item fired and how often. The item tests then check image and label items without a menu
 * around them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "tests/unit/engine/effects/MediaContentTest.h"

namespace {

// Derives from Ref because menu items take their target as a Ref together with a handler made by
// menuHandler.
struct Receiver : eng::Ref {
  std::vector<eng::Ref*> senders;
  void onPress(eng::Ref* sender) { senders.push_back(sender); }
  void onPressRemove(eng::Ref* sender) {
    senders.push_back(sender);
    // The cast holds because the sender is the activated menu item, which is a Node. The item
    // leaves the menu while its own activation is still running.
    static_cast<eng::Node*>(sender)->removeFromParent();
  }
};

// Two 20 x 10 items centred at (20, 10) and (60, 10) in a menu at (100, 100).
struct MenuFixture {
  // Members are initialised before this body runs, so receiver and root already exist here. With
  // the menu's offset, the first item covers x 110 to 130 and the second x 150 to 170, both over y
  // 105 to 115; the touch points in the tests rely on these ranges.
  MenuFixture() {
    for (eng::Point centre : {eng::Point(20, 10), eng::Point(60, 10)}) {
      eng::MenuItem* item = eng::MenuItem::create(receiver.get(), eng::menuHandler(&Receiver::onPress));
      item->setContentSize({20, 10});
      item->setPosition(centre);
      items.push_back(item);
    }
    menu = eng::Menu::createWithItems({items[0], items[1]});
    menu->setPosition(100, 100);
    root->addChild(menu);
  }
  // Runs before the members are destroyed, so the pool is emptied while root and menu still hold
  // their nodes.
  ~MenuFixture() { eng::AutoreleasePool::getInstance().drain(); }

  eng::Touch* touchAt(float x, float y) {
    // The same Touch object is restarted for each new press and must not be restarted while a
    // press made with it is still under way. Both position arguments are the same point.
    touch->start(1, {x, y}, {x, y});
    return touch.get();
  }
  eng::Touch* moveTo(float x, float y) {
    touch->moveTo({x, y}, {x, y});
    return touch.get();
  }

  eng::RefPtr<Receiver> receiver = eng::makeRef<Receiver>();
  eng::RefPtr<eng::Node> root = eng::Node::create();
  eng::RefPtr<eng::Touch> touch = eng::makeRef<eng::Touch>();
  // Plain pointers that own nothing; the menu keeps the items alive as its children.
  std::vector<eng::MenuItem*> items;
  eng::RefPtr<eng::Menu> menu;
};

// The fixture is kept apart from testing::Test so that a test can also build extra copies of it as
// local objects.
class MenuTest : public MenuFixture, public testing::Test {};

TEST_F(MenuTest, ATouchLiftedOnAnItemActivatesIt) {
  ASSERT_TRUE(menu->onTouchBegan(touchAt(115, 110)));
  EXPECT_TRUE(items[0]->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), items[0]);
  // The touch has not moved since it began, so it is lifted over the first item.
  menu->onTouchEnded(touch);
  EXPECT_FALSE(items[0]->isSelected());
  EXPECT_EQ(receiver->senders, std::vector<eng::Ref*>{items[0]});
}

TEST_F(MenuTest, TheHighlightFollowsTheFingerAndOnlyTheLastItemFires) {
  ASSERT_TRUE(menu->onTouchBegan(touchAt(115, 110)));
  menu->onTouchMoved(moveTo(140, 110));  // between the items
  EXPECT_FALSE(items[0]->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  // Moving onto another item after a gap picks it up, so a touch is not tied to the item it began
  // on.
  menu->onTouchMoved(moveTo(160, 108));
  EXPECT_TRUE(items[1]->isSelected());
  menu->onTouchEnded(touch);
  EXPECT_EQ(receiver->senders, std::vector<eng::Ref*>{items[1]});
}

TEST_F(MenuTest, LiftingOffTheItemsOrCancellingActivatesNothing) {
  ASSERT_TRUE(menu->onTouchBegan(touchAt(115, 110)));
  menu->onTouchMoved(moveTo(300, 300));
  menu->onTouchEnded(touch);
  // The second press also shows that the first one was fully let go, since a menu holding a touch
  // refuses another.
  ASSERT_TRUE(menu->onTouchBegan(touchAt(115, 110)));
  menu->onTouchCancelled(touch);
  EXPECT_FALSE(items[0]->isSelected());
  EXPECT_TRUE(receiver->senders.empty());
}

// Each case prepares its own menu, then presses at one point. All but the first press inside the
// first item, so the refusal comes from the prepared state and not from the position.
TEST_F(MenuTest, TouchesThatFindNoUsableItemAreNotClaimed) {
  struct Case {
    const char* name;
    void (*prepare)(MenuFixture&);
    eng::Point at;
  };
  const Case cases[] = {
      {"outside every item", [](MenuFixture&) {}, {150, 150}},
      {"disabled item", [](MenuFixture& t) { t.items[0]->setEnabled(false); }, {115, 110}},
      {"hidden item", [](MenuFixture& t) { t.items[0]->setVisible(false); }, {115, 110}},
      {"hidden ancestor", [](MenuFixture& t) { t.root->setVisible(false); }, {115, 110}},
      {"touch disabled", [](MenuFixture& t) { t.menu->setTouchEnabled(false); }, {115, 110}},
      {"second finger while one is held",
       [](MenuFixture& t) {
         // A different touch, with id 7, takes the second item first. The later press on the first
         // item must then be refused and leave that item without a highlight.
         auto first = eng::makeRef<eng::Touch>();
         first->start(7, {155, 110}, {155, 110});
         t.menu->onTouchBegan(first.get());
       },
       {115, 110}},
  };
  for (const Case& c : cases) {
    MenuFixture fresh;
    c.prepare(fresh);
    EXPECT_FALSE(fresh.menu->onTouchBegan(fresh.touchAt(c.at.x, c.at.y))) << c.name;
    EXPECT_FALSE(fresh.items[0]->isSelected()) << c.name;
  }
}

TEST_F(MenuTest, AHandlerMayRemoveItsItem) {
  // The target is replaced after creation, so the item fires the removing handler in place of the
  // recording one.
  items[0]->setTarget(receiver.get(), eng::menuHandler(&Receiver::onPressRemove));
  ASSERT_TRUE(menu->onTouchBegan(touchAt(115, 110)));
  menu->onTouchEnded(touch);
  // One child is left of two, and the menu must not go on pointing at the removed item as its
  // selection.
  EXPECT_EQ(menu->getChildrenCount(), 1u);
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ReceivesTouchesFromTheDispatcherWhileRunningAndTouchEnabled) {
  eng::TouchDispatcher* dispatcher = eng::TouchDispatcher::getInstance();
  eng::Director::getInstance()->setWinSize({480, 320});
  // With a window 320 high, the screen y of 210 becomes 110 in the scene, inside the first item.
  const eng::Point onFirstItem(115, 320 - 110);  // screen points run down from the top
  EXPECT_FALSE(menu->isTouchRegistered());
  // The menu registers with the dispatcher on entering the scene, not when it is created or added
  // to a parent.
  root->onEnter();
  EXPECT_TRUE(menu->isTouchRegistered());
  dispatcher->touchesBegan(3, onFirstItem);
  dispatcher->touchesEnded(3, onFirstItem);
  EXPECT_EQ(receiver->senders, std::vector<eng::Ref*>{items[0]});

  // Switching touch off and on while running must unregister and register at once, without leaving
  // the scene.
  menu->setTouchEnabled(false);
  EXPECT_FALSE(menu->isTouchRegistered());
  menu->setTouchEnabled(true);
  dispatcher->touchesBegan(4, onFirstItem);
  EXPECT_TRUE(items[0]->isSelected());
  root->onExit();
  EXPECT_FALSE(menu->isTouchRegistered());
  EXPECT_FALSE(items[0]->isSelected()) << "leaving the scene drops the touch in progress";
  // The end of touch 4 arrives after the menu has left, so the count stays at the one activation
  // from touch 3.
  dispatcher->touchesEnded(4, onFirstItem);
  EXPECT_EQ(receiver->senders.size(), 1u);
}

TEST_F(MenuTest, ItemsReportTheirRectangleOnScreen) {
  root->setScale(2);
  // The local rectangle starts at (50, 5), the menu adds (100, 100), and the root's scale doubles
  // the sum to (300, 210) and the size to 40 x 20.
  EXPECT_EQ(items[1]->getWorldRect(), eng::Rect(300, 210, 40, 20));
  EXPECT_EQ(items[1]->rect(), eng::Rect(50, 5, 20, 10));
}

using MenuItemTest = MediaContentTest;

TEST_F(MenuItemTest, ImageItemShowsTheImageOfItsState) {
  eng::MenuItemImage* item =
      eng::MenuItemImage::create("media/button-normal.png", "media/button-selected.png", "media/button-disabled.png");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), eng::Size(16, 8));
  // Returns the first visible image in the order normal, selected, disabled, so an earlier one
  // left showing would be returned in place of the expected one. The cast on the last return gives
  // both returns the same type, as the lambda's deduced return type requires.
  auto shown = [&] {
    for (eng::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
      if (image->isVisible()) return image;
    return static_cast<eng::Node*>(nullptr);
  };
  EXPECT_EQ(shown(), item->getNormalImage());
  item->selected();
  EXPECT_EQ(shown(), item->getSelectedImage());
  // The item is still selected here, so this also shows that the disabled image takes precedence
  // over the selected one.
  item->setEnabled(false);
  EXPECT_EQ(shown(), item->getDisabledImage());
  item->setEnabled(true);
  item->unselected();
  EXPECT_EQ(shown(), item->getNormalImage());
}

TEST_F(MenuItemTest, ImageItemWithoutSelectedImageKeepsTheNormalOne) {
  eng::MenuItemImage* item = eng::MenuItemImage::create("media/button-normal.png", "");
  ASSERT_NE(item, nullptr);
  item->selected();
  EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuItemTest, ImageItemWithAnUnreadableImageIsNull) {
  eng::LogCapture capture;
  EXPECT_EQ(eng::MenuItemImage::create("media/button-normal.png", "media/none.png"), nullptr);
  EXPECT_TRUE(capture.contains("MenuItemImage: image \"media/none.png\" cannot be read"));
}

TEST_F(MenuItemTest, LabelItemGrowsWhenSelectedAndGreysWhenDisabled) {
  eng::Node* label = eng::Node::create();
  label->setContentSize({30, 7});
  label->setColor({255, 50, 50});
  eng::MenuItemLabel* item = eng::MenuItemLabel::create(label);
  // Starting from 0.5 tells a factor applied to the item's own scale apart from a fixed selected
  // scale.
  item->setScale(0.5f);
  EXPECT_EQ(item->getContentSize(), eng::Size(30, 7));
  item->selected();
  EXPECT_FLOAT_EQ(item->getScale(), 0.5f * eng::MenuItemLabel::kSelectedScale);
  item->unselected();
  EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
  item->setEnabled(false);
  // The label's own colour gives way to grey but must be remembered, since enabling the item
  // brings it back below.
  EXPECT_EQ(label->getColor(), (eng::Color3B{126, 126, 126}));
  item->selected();
  EXPECT_FLOAT_EQ(item->getScale(), 0.5f) << "a disabled item does not highlight";
  item->setEnabled(true);
  EXPECT_EQ(label->getColor(), (eng::Color3B{255, 50, 50}));
  item->setColor({10, 20, 30});
  EXPECT_EQ(label->getColor(), (eng::Color3B{10, 20, 30})) << "the item's colour is the label's";
}

TEST_F(MenuItemTest, LabelItemTakesTheSizeOfItsNewText) {
  eng::LabelBMFont* label = eng::LabelBMFont::create("1", "media/test-font.fnt");
  ASSERT_NE(label, nullptr);
  eng::MenuItemLabel* item = eng::MenuItemLabel::create(label);
  item->setString("HIT");
  EXPECT_EQ(label->getString(), "HIT");
  // Three glyphs of 4 points make 12; the item has to take its size again from the label after the
  // text changes.
  EXPECT_EQ(item->getContentSize(), eng::Size(12, 7));
}

TEST_F(MenuItemTest, DisabledItemsDoNotActivate) {
  eng::RefPtr<Receiver> receiver = eng::makeRef<Receiver>();
  eng::MenuItem* item = eng::MenuItem::create(receiver.get(), eng::menuHandler(&Receiver::onPress));
  item->setEnabled(false);
  // Calls the item directly, so the item itself must refuse, without a menu filtering touches
  // first.
  item->activate();
  EXPECT_TRUE(receiver->senders.empty());
  item->setEnabled(true);
  item->activate();
  EXPECT_EQ(receiver->senders.size(), 1u);
}

}  // namespace
