/*
 * Runs screens built from layout documents inside a real scene, with the director stepped by hand
 * in fixed frames. A screen registers its members and handlers, reads its document and is then
 * shown and hidden by timelines, with a signal at the start and the end of each. The tests check
 * that sequence, including calls that come in the middle of it, then member and handler binding,
 * the animation and movement helpers, and two concrete screens. Several tests let a callback
 * remove the screen that is calling it, so ownership by the scene matters throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/MenuItemLabel.h"
#include "screens/KovoScreen.h"
#include "screens/MessageBoxScreen.h"
#include "screens/SplashScreen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A screen that counts each signal and callback it gets, so that the tests can check how often a
// step happened and not just that it did. The two leave flags make a callback remove the screen
// from its parent.
class TestScreen : public KovoScreen {
public:
  bool initWith(const std::string& document) {
    // Members and handlers are registered before the document is read, because reading it is what
    // fills them. "panel" and "onPress" are registered twice on purpose, to show which
    // registration wins.
    addMemberVariable("panel", panel);
    addMemberVariable("panel", secondPanel);
    addMemberVariable("label", label);
    addMemberVariable("inner", inner);
    addMenuHandler("onPress", &TestScreen::onFirstPress);
    addMenuHandler("onPress", &TestScreen::onSecondPress);
    if (!initWithLayoutFile(document)) return false;
    // show() does nothing on a visible screen, so the screen has to start out invisible.
    setVisible(false);
    getShowStartedSignal().connect(this, &TestScreen::onShowStarted);
    getShowCompleteSignal().connect(this, &TestScreen::onShown);
    getHideStartedSignal().connect(this, &TestScreen::onHideStarted);
    getHideCompleteSignal().connect(this, &TestScreen::onHidden);
    return true;
  }

  void onFirstPress(eng::Ref*) { ++firstPresses; }
  void onSecondPress(eng::Ref*) { ++secondPresses; }
  void onWaveDone() { ++waveCompletions; }
  void onAnswer() {
    ++answers;
    if (leaveWhenAnswered) removeFromParent();
  }
  void onShowStarted() { ++showStarted; }
  void onShown() { ++showComplete; }
  void onHideStarted() { ++hideStarted; }
  void onHidden() {
    ++hideComplete;
    if (leaveWhenHidden) removeFromParent();
  }

  eng::RefPtr<eng::Node> panel;
  eng::RefPtr<eng::Node> secondPanel;
  // The document has a plain node under this name, so the pointer stays null.
  eng::RefPtr<eng::LabelBMFont> label;
  eng::RefPtr<eng::Node> inner;
  int firstPresses = 0, secondPresses = 0, waveCompletions = 0, answers = 0;
  int showStarted = 0, showComplete = 0, hideStarted = 0, hideComplete = 0;
  bool leaveWhenHidden = false;
  bool leaveWhenAnswered = false;
};

class KovoScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.removeAllSearchRoots();
    files.addSearchRoot(KOVO_TEST_CONTENT_DIR "/screens");
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    eng::Director* director = eng::Director::getInstance();
    director->setWinSize({480, 320});
    scene = eng::Scene::create();
    director->runWithScene(scene);
    screen = makeScreen("screen-test");
  }

  // The fixture's references go first, then the director lets go of the running scene, and the
  // drain frees what was still waiting for release.
  void TearDown() override {
    screen = nullptr;
    scene = nullptr;
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::getInstance().drain();
  }

  // Adds the screen to the running scene, without which its timelines would not advance. From then
  // on the scene holds a reference too, besides the one returned.
  eng::RefPtr<TestScreen> makeScreen(const std::string& document) {
    auto made = eng::RefPtr<TestScreen>::adopt(new TestScreen());
    EXPECT_TRUE(made->initWith(document));
    scene->addChild(made);
    return made;
  }

  // Advances the director in steps of a sixtieth of a second, without real waiting. 0.6 seconds is
  // about 36 frames, enough for the test document's open or close timeline to finish.
  static void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) eng::Director::getInstance()->drawFrame(kFrame);
  }

  void showFully() {
    screen->show();
    run(0.6f);
    ASSERT_TRUE(screen->isFullyShown());
  }

  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<TestScreen> screen;
};

// Showing makes the screen visible at once, but touch is enabled when the opening has completed.
// Hiding is the reverse: touch goes off at once, and the screen stays visible until the closing
// timeline ends.
TEST_F(KovoScreenTest, ShowAndHidePlayTheirTimelinesAndSignalEachStep) {
  screen->show();
  EXPECT_TRUE(screen->isVisible());
  EXPECT_TRUE(screen->getIsShowing());
  EXPECT_EQ(screen->showStarted, 1);
  EXPECT_EQ(screen->showComplete, 0);
  run(0.6f);
  EXPECT_EQ(screen->showComplete, 1);
  EXPECT_FALSE(screen->getIsShowing());
  EXPECT_TRUE(screen->isTouchEnabled());
  EXPECT_TRUE(screen->isFullyShown());

  screen->hide();
  EXPECT_EQ(screen->hideStarted, 1);
  EXPECT_FALSE(screen->isTouchEnabled());
  EXPECT_TRUE(screen->isVisible());
  run(0.6f);
  EXPECT_EQ(screen->hideComplete, 1);
  EXPECT_FALSE(screen->isVisible());
  EXPECT_FALSE(screen->getIsHiding());
}

TEST_F(KovoScreenTest, ShowWhenVisibleAndHideWhenInvisibleDoNothing) {
  struct Case {
    bool visible;
    void (KovoScreen::*call)();
  };
  // show is called on a visible screen and hide on an invisible one. A sum of zero over the four
  // counters proves that no signal was sent at all.
  for (const Case& c : {Case{true, &KovoScreen::show}, Case{false, &KovoScreen::hide}}) {
    eng::RefPtr<TestScreen> fresh = makeScreen("screen-test");
    fresh->setVisible(c.visible);
    ((*fresh).*c.call)();
    run(0.6f);
    EXPECT_EQ(fresh->isVisible(), c.visible);
    EXPECT_FALSE(fresh->getIsShowing());
    EXPECT_FALSE(fresh->getIsHiding());
    EXPECT_EQ(fresh->showStarted + fresh->showComplete + fresh->hideStarted + fresh->hideComplete, 0);
  }
}

// A hide during the opening is noted but does not start the closing timeline, so its start is not
// signalled. The opening runs to its end and the screen remains visible.
TEST_F(KovoScreenTest, HideWhileOpeningLetsTheScreenFinishOpening) {
  screen->show();
  run(0.1f);
  screen->hide();
  EXPECT_TRUE(screen->getIsHiding());
  EXPECT_EQ(screen->hideStarted, 0);
  run(0.6f);
  EXPECT_EQ(screen->showComplete, 1);
  EXPECT_TRUE(screen->isVisible());
  // The opening is complete, yet the noted hide keeps the screen from counting as fully shown.
  EXPECT_FALSE(screen->isFullyShown());
  EXPECT_EQ(screen->hideComplete, 0);
}

TEST_F(KovoScreenTest, ShowWhileClosingLetsTheScreenFinishClosing) {
  showFully();
  screen->hide();
  run(0.1f);
  // The screen is still visible while it closes, so this show is ignored: the start count stays at
  // the one from showFully and the closing goes on.
  screen->show();
  EXPECT_EQ(screen->showStarted, 1);
  run(0.6f);
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(screen->hideComplete, 1);
}

TEST_F(KovoScreenTest, HideImmediatelyCompletesHidingOnce) {
  showFully();
  // An action much longer than the test, so that a count of zero below can come only from
  // hideImmediately stopping it.
  screen->runAction(eng::Sequence::create(eng::DelayTime::create(5)));
  screen->hideImmediately();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_FALSE(screen->isTouchEnabled());
  EXPECT_EQ(screen->numberOfRunningActions(), 0u);
  // More frames are run to show that completion is not signalled a second time. The start of
  // hiding is not signalled on this path at all.
  run(0.6f);
  EXPECT_EQ(screen->hideComplete, 1);
  EXPECT_EQ(screen->hideStarted, 0);
}

TEST_F(KovoScreenTest, AScreenMayLeaveItsParentWhenItHasHidden) {
  showFully();
  const size_t children = scene->getChildrenCount();
  TestScreen* leaving = screen.get();
  // The hidden callback removes the screen while hideImmediately is still running on it, so that
  // call must not depend on the parent's reference. The raw pointer is not used again afterwards.
  leaving->leaveWhenHidden = true;
  screen = nullptr;  // the scene holds the only reference now
  leaving->hideImmediately();
  EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

// Without a closing timeline hide only marks the screen as hiding. It stays visible, and no start
// is signalled.
TEST_F(KovoScreenTest, ScreenWithoutCloseStaysShown) {
  eng::RefPtr<TestScreen> noClose = makeScreen("screen-no-close");
  noClose->show();
  run(0.3f);
  noClose->hide();
  run(0.3f);
  EXPECT_TRUE(noClose->isVisible());
  EXPECT_TRUE(noClose->getIsHiding());
  EXPECT_EQ(noClose->hideStarted, 0);
}

TEST_F(KovoScreenTest, MembersGoToTheFirstPairOfTheirNameAndOfTheirKind) {
  EXPECT_TRUE(screen->panel);
  // With two registrations of the same name the first gets the node and the second stays empty.
  EXPECT_FALSE(screen->secondPanel);
  EXPECT_FALSE(screen->label);  // a plain node where a label was expected
  EXPECT_TRUE(screen->inner);
  EXPECT_TRUE(screen->getDefaultMenu());
  EXPECT_FALSE(screen->getDefaultMenuItem());
  EXPECT_TRUE(screen->getReader()->getUnclaimedMember("unclaimed"));
  // A node of the wrong kind is not assigned. The reader keeps it among the unclaimed members,
  // next to nodes that no one asked for.
  EXPECT_TRUE(screen->getReader()->getUnclaimedMember("label"));
  EXPECT_EQ(screen->getRoot()->getParent(), screen.get());

  // The fixture's screen was made before this capture began, so a second one is loaded to catch
  // the warning.
  eng::LogCapture log;
  makeScreen("screen-test");
  EXPECT_TRUE(log.contains("Layout 'screen-test': member 'label' is not of the kind the screen expects"));
}

// The press goes to the first handler registered under "onPress" until the menu item with tag 7 is
// given a new target. Tag 99 has no item in the menu, and the call reports this by returning
// false.
TEST_F(KovoScreenTest, CallbacksGoToTheFirstHandlerOfTheirNameUntilRetargeted) {
  auto* item = dynamic_cast<eng::MenuItem*>(screen->getDefaultMenu()->getChildByTag(7));
  ASSERT_TRUE(item);
  item->activate();
  EXPECT_EQ(screen->firstPresses, 1);
  EXPECT_EQ(screen->secondPresses, 0);

  EXPECT_TRUE(screen->setMenuItemTargetByTag(screen->getDefaultMenu(), 7, screen.get(),
                                             eng::menuHandler(&TestScreen::onSecondPress)));
  item->activate();
  EXPECT_EQ(screen->secondPresses, 1);
  EXPECT_FALSE(screen->setMenuItemTargetByTag(screen->getDefaultMenu(), 99, screen.get(),
                                              eng::menuHandler(&TestScreen::onSecondPress)));
}

// While a timeline plays, another one is refused unless the force flag is set. Forcing "wave"
// again replaces the run in progress: its callback is dropped, so two accepted plays end in one
// completion.
TEST_F(KovoScreenTest, PlayAnimationRefusesUnknownOrBusyTimelinesUnlessForced) {
  EXPECT_FALSE(screen->playAnimation("missing", &TestScreen::onWaveDone, false));
  EXPECT_TRUE(screen->playAnimation("wave", &TestScreen::onWaveDone, false));
  EXPECT_TRUE(screen->isAnimationPlaying());
  EXPECT_FALSE(screen->playAnimation("open", &TestScreen::onWaveDone, false));
  EXPECT_TRUE(screen->playAnimation("wave", &TestScreen::onWaveDone, true));
  run(0.3f);
  EXPECT_EQ(screen->waveCompletions, 1);
  EXPECT_FALSE(screen->isAnimationPlaying());
}

// The nested document has a player of its own, so its animation does not make the screen count as
// busy. The panel has no such player, and playing on it is refused.
TEST_F(KovoScreenTest, SubDocumentsPlayOnTheirOwnPlayer) {
  EXPECT_TRUE(screen->playAnimation(screen->inner, "blink", &TestScreen::onWaveDone, false));
  EXPECT_FALSE(screen->isAnimationPlaying());
  EXPECT_FALSE(screen->playAnimation(screen->panel, "blink", &TestScreen::onWaveDone, false));
  run(0.3f);
  EXPECT_EQ(screen->waveCompletions, 1);
}

// The distance is the panel's scaled width, 100 * 2 = 200. From x 200 the left position is 0 and
// the right one 400; exitSameSide makes the end equal to the start, otherwise the panel leaves on
// the opposite side.
TEST_F(KovoScreenTest, MoveInfoPlacesThePanelOneWidthAway) {
  struct Case {
    bool fromLeft, exitSameSide;
    float startX, endX;
  };
  // The panel is 100 wide at x 200, scaled by 2.
  screen->panel->setScaleX(2);
  for (const Case& c : {Case{true, false, 0, 400}, Case{true, true, 0, 0}, Case{false, false, 400, 0},
                        Case{false, true, 400, 400}}) {
    tNodeMoveInfo info;
    screen->setupMoveInfo(screen->panel, info, c.fromLeft, c.exitSameSide);
    EXPECT_EQ(info.node, screen->panel.get());
    EXPECT_EQ(info.shownPos, (eng::Point{200, 50}));
    EXPECT_EQ(info.startPos, (eng::Point{c.startX, 50})) << c.fromLeft << c.exitSameSide;
    EXPECT_EQ(info.endPos, (eng::Point{c.endX, 50})) << c.fromLeft << c.exitSameSide;
  }
}

TEST_F(KovoScreenTest, MoveNodeFromToEasesOverTheTransitionTime) {
  screen->setTransitionTime(0.5f);
  screen->moveNodeFromTo(screen->panel, {0, 0}, {100, 20});
  // The node is put at the start position by the call itself, before a frame is drawn, so it does
  // not show for a moment in its old place.
  EXPECT_EQ(screen->panel->getPosition(), (eng::Point{0, 0}));
  run(0.6f);
  EXPECT_EQ(screen->panel->getPosition(), (eng::Point{100, 20}));
  // A null node is accepted and ignored.
  screen->moveNodeFromTo(nullptr, {0, 0}, {1, 1});
}

// Disabling halves the label's opacity, 255 to 128, and enabling restores it, with the item's own
// enabled state changed in step.
TEST_F(KovoScreenTest, LabelledMenuItemsDimWhenDisabled) {
  auto* item = dynamic_cast<eng::MenuItemLabel*>(screen->getDefaultMenu()->getChildByTag(7));
  ASSERT_TRUE(item);
  screen->enableLabelledMenuItem(false, item->getLabel(), item);
  EXPECT_EQ(item->getLabel()->getOpacity(), 128);
  EXPECT_FALSE(item->isEnabled());
  screen->enableLabelledMenuItem(true, item->getLabel(), item);
  EXPECT_EQ(item->getLabel()->getOpacity(), 255);
  EXPECT_TRUE(item->isEnabled());
}

// The static reader works without a screen to bind to and returns null when the document does not
// exist.
TEST_F(KovoScreenTest, CreateLayoutReadsADocumentWithoutAnOwner) {
  eng::RefPtr<eng::Node> root = KovoScreen::createLayout("screen-test");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getChildrenCount(), 5u);
  EXPECT_FALSE(KovoScreen::createLayout("no-such-document"));
}

TEST_F(KovoScreenTest, SplashScreenDrawsItsArtSmoothly) {
  const char* art[] = {"splash/splash-glow.png", "splash/splash-quill.png", "splash/splash-stroke.png"};
  // The cached textures are set to hard edges first. When they are found smooth afterwards, the
  // splash screen must have changed them, and the result does not hang on a default.
  for (const char* image : art) eng::TextureCache::getInstance().addImage(image)->setAliasTexParameters();
  eng::RefPtr<SplashScreen> splash = SplashScreen::create();
  ASSERT_TRUE(splash);
  EXPECT_FALSE(splash->isVisible());
  // A name that the screen bound is no longer among the reader's unclaimed members, so a null
  // result here means that the sprite was found and taken.
  for (const char* member : {"logoSprite", "quillornSprite", "taglineSprite"})
    EXPECT_FALSE(splash->getReader()->getUnclaimedMember(member)) << member;
  for (const char* image : art) EXPECT_FALSE(eng::TextureCache::getInstance().addImage(image)->isAliased()) << image;
  scene->addChild(splash);
  splash->show();
  run(1.1f);
  EXPECT_TRUE(splash->isFullyShown());
}

// The answer is called on the parent screen. With a null callback the box still closes and removes
// itself, so the parent's child count returns to what it was.
TEST_F(KovoScreenTest, MessageBoxAnswersItsParentAndGoesAway) {
  struct Case {
    KovoScreen::AnimationCallback yes;
    int answers;
  };
  for (const Case& c : {Case{static_cast<KovoScreen::AnimationCallback>(&TestScreen::onAnswer), 1},
                        Case{nullptr, 0}}) {
    screen->answers = 0;
    const size_t children = screen->getChildrenCount();
    MessageBoxScreen* box = MessageBoxScreen::createAndShow(screen, "Quit?", "SURE", "", c.yes, nullptr, nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ(screen->getChildrenCount(), children + 1);
    EXPECT_TRUE(box->isVisible());
    // The first run lets the box open before it is answered, and the second lets it close. After
    // that the box has left its parent and the raw pointer is not used any more.
    run(0.4f);
    box->onYes(nullptr);
    run(0.4f);
    EXPECT_EQ(screen->answers, c.answers);
    EXPECT_EQ(screen->getChildrenCount(), children);
  }
}

// The answer removes the screen that owns the box, while the box is still in the middle of
// closing. With the test's own reference given up, both have to stay valid until that callback
// returns.
TEST_F(KovoScreenTest, AnAnswerMayTakeTheMessageBoxsParentAway) {
  const size_t children = scene->getChildrenCount();
  MessageBoxScreen* box = MessageBoxScreen::createAndShow(
      screen, "Quit?", "SURE", "", static_cast<KovoScreen::AnimationCallback>(&TestScreen::onAnswer), nullptr, nullptr);
  ASSERT_TRUE(box);
  run(0.4f);
  screen->leaveWhenAnswered = true;
  screen = nullptr;  // the scene holds the only reference now
  box->onYes(nullptr);
  run(0.4f);
  EXPECT_EQ(scene->getChildrenCount(), children - 1);
}

// A text that is given replaces the one in the document, and an empty one leaves it: "SURE"
// appears for yes, while the no button keeps the document's "NO".
TEST_F(KovoScreenTest, MessageBoxTextsReplaceTheDocumentsWhenGiven) {
  MessageBoxScreen* box = MessageBoxScreen::createAndShow(screen, "Quit?", "SURE", "", nullptr, nullptr, nullptr);
  ASSERT_TRUE(box);
  auto findLabel = [&](const char* text) {
    // The menu with the buttons is reached by position, as the last child of the last child of the
    // document's root. A change to the order in the layout document would break this search.
    for (eng::Node* child : box->getRoot()->getChildren().back()->getChildren().back()->getChildren())
      if (auto* item = dynamic_cast<eng::MenuItemLabel*>(child))
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(item->getLabel()); label && label->getString() == text)
          return true;
    return false;
  };
  EXPECT_TRUE(findLabel("SURE"));
  EXPECT_TRUE(findLabel("NO"));

  eng::LogCapture log;
  // A message box needs a parent. With null it is not created, and the log names the box by its
  // title.
  EXPECT_FALSE(MessageBoxScreen::createAndShow(nullptr, "Orphan", "", "", nullptr, nullptr, nullptr));
  EXPECT_TRUE(log.contains("Error: Unable to open message box 'Orphan'"));
}

}  // namespace
