/*
 * Runs a timeline player through explicit time steps and checks what it does to a node read from a
 * small JSON document. The fixture stores and reads that document, then keeps the root node and
 * the player that the reader hands out. Tests start a timeline by name, advance the time, and
 * compare the node's properties, the running name and the completions collected by the delegate.
 * One test lets the director's frames supply the time instead of direct updates, and the last
 * three read documents of their own.
 */
#include "LayoutTestSupport.h"

#include <functional>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"

using layout_test::LayoutTest;

namespace {

// Keeps completed names in order, so a test can check both how often and in which sequence
// timelines ended.
class RecordingDelegate : public eng::TimelinePlayerDelegate {
public:
  void completedAnimationSequenceNamed(const std::string& name) override { completed.push_back(name); }
  std::vector<std::string> completed;
};

// Reference counted, so that a test can drop its reference and see what becomes of the callback.
class CallbackTarget : public eng::Ref {
public:
  void onDone() { ++calls; }
  int calls = 0;
};

// "fade" takes the node's opacity from 0 to 200 in 1 s and chains to
// "move", which moves it for 0.5 s; "hide" only hides it.
const char* const kFadeDocument = R"({
  "timelines": [{"name": "fade", "duration": 1, "next": "move"}, {"name": "move", "duration": 0.5},
                {"name": "hide", "duration": 0.25}],
  "root": {"kind": "Node", "properties": {"opacity": 100, "position": [1, 1]}, "timelines": {
    "fade": {"opacity": [{"time": 0, "value": 0}, {"time": 1, "value": 200}]},
    "move": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [10, 0]}]},
    "hide": {"visible": [{"time": 0, "value": false}]}}}})";

class TimelinePlayerTest : public LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    documents["fade"] = kFadeDocument;
    root = read("fade");
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests use root
    // and player without checking them again.
    ASSERT_NE(root, nullptr);
    player = reader->getAnimationManager();
    ASSERT_NE(player, nullptr);
    player->setDelegate(&delegate);
  }

  eng::RefPtr<eng::Node> root;
  eng::RefPtr<eng::TimelinePlayer> player;
  RecordingDelegate delegate;
};

}  // namespace

TEST_F(TimelinePlayerTest, RunsByNameAndReportsTheRunningName) {
  EXPECT_EQ(player->getRunningTimelineName(), "");
  EXPECT_TRUE(player->runTimeline("fade"));
  EXPECT_EQ(player->getRunningTimelineName(), "fade");
  // No update has run yet, so runTimeline itself must have applied the keyframe at time 0.
  EXPECT_EQ(root->getOpacity(), 0) << "the start shows at once";
  // Half of the 1 s fade on the way from 0 to 200 gives 100.
  player->update(0.5f);
  EXPECT_EQ(root->getOpacity(), 100);
  EXPECT_FALSE(player->runTimeline("absent"));
  EXPECT_EQ(player->getRunningTimelineName(), "fade") << "an unknown name changes nothing";
  EXPECT_TRUE(player->runTimeline("hide"));
  EXPECT_EQ(player->getRunningTimelineName(), "hide") << "a new timeline replaces the running one";
}

TEST_F(TimelinePlayerTest, CompletionReachesTheDelegateOnceWithTheName) {
  player->runTimeline("hide");
  player->update(0.1f);
  EXPECT_TRUE(delegate.completed.empty());
  // The two steps add up to 0.3 s, past the 0.25 s duration.
  player->update(0.2f);
  EXPECT_EQ(delegate.completed, std::vector<std::string>{"hide"});
  EXPECT_EQ(player->getRunningTimelineName(), "");
  // Nothing runs any more, so further time must not report the completion again.
  player->update(1.0f);
  EXPECT_EQ(delegate.completed.size(), 1u);
}

TEST_F(TimelinePlayerTest, ChainsToTheNextTimelineCarryingTheTimeOver) {
  player->runTimeline("fade");
  // The first second ends "fade" and the remaining 0.25 s goes to "move". That is half of its 0.5
  // s, so x is halfway from 0 to 10.
  player->update(1.25f);
  EXPECT_EQ(delegate.completed, std::vector<std::string>{"fade"});
  EXPECT_EQ(player->getRunningTimelineName(), "move");
  EXPECT_EQ(root->getPosition(), (eng::Point{5, 0}));
  EXPECT_EQ(root->getOpacity(), 100) << "the chained timeline starts from the base values";
  // This brings "move" to exactly 0.5 s; reaching the duration is enough to complete it.
  player->update(0.25f);
  EXPECT_EQ(delegate.completed, (std::vector<std::string>{"fade", "move"}));
  EXPECT_EQ(player->getRunningTimelineName(), "");
}

TEST_F(TimelinePlayerTest, StartingATimelineRestoresWhatOnlyOthersAnimate) {
  // The base value is the one from the document's properties, here 100, and not a keyframe's
  // value.
  const eng::TimelineValue* base = player->getBaseValue(root, eng::AnimatedProperty::Opacity);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(std::get<float>(*base), 100.0f);
  player->runTimeline("fade");
  player->update(0.5f);
  player->runTimeline("hide");
  EXPECT_EQ(root->getOpacity(), 100);
  EXPECT_EQ(root->getPosition(), (eng::Point{1, 1}));
  EXPECT_FALSE(root->isVisible());
  player->runTimeline("move");
  EXPECT_TRUE(root->isVisible()) << "visibility is back to its base";
}

TEST_F(TimelinePlayerTest, CompletedCallbackRunsAfterEveryCompletionUntilCleared) {
  auto target = eng::makeRef<CallbackTarget>();
  player->setCompletedCallback(target.get(), &CallbackTarget::onDone);
  player->runTimeline("fade");
  // 2 s covers both the 1 s fade and the 0.5 s move, so one update produces two completions.
  player->update(2.0f);
  EXPECT_EQ(target->calls, 2) << "once for fade, once for the chained move";
  player->clearCompletedCallback();
  player->runTimeline("hide");
  player->update(1.0f);
  EXPECT_EQ(target->calls, 2);

  player->setCompletedCallback(target.get(), &CallbackTarget::onDone);
  target = nullptr;  // the callback ends with its target
  player->runTimeline("hide");
  player->update(1.0f);
  EXPECT_FALSE(player->hasCompletedCallback());
}

// A screen often lets its document go from a timeline's completion; the
// update that is calling, which goes on to the chained timeline, must not
// touch a freed player (ASan tells).
TEST_F(TimelinePlayerTest, AnOwnerMayReleaseThePlayerFromACompletion) {
  class Releaser : public eng::TimelinePlayerDelegate {
  public:
    void completedAnimationSequenceNamed(const std::string& name) override {
      completed.push_back(name);
      release();
    }
    // Runs on both completions. By the second one the pointers are already null, and setting them
    // to null again does nothing.
    std::function<void()> release;
    std::vector<std::string> completed;
  } releaser;
  releaser.release = [this] {
    player = nullptr;
    reader = nullptr;
  };
  // References still waiting in the pool could keep the player alive after the release, and the
  // test would then prove nothing.
  eng::AutoreleasePool::getInstance().drain();
  player->setDelegate(&releaser);
  player->runTimeline("fade");
  // A raw pointer adds no reference, so the player's survival during the call rests on update
  // alone.
  eng::TimelinePlayer* calling = player.get();
  calling->update(2.0f);
  EXPECT_EQ(releaser.completed, (std::vector<std::string>{"fade", "move"})) << "the update runs to its end";
  EXPECT_FALSE(player);
}

TEST_F(TimelinePlayerTest, AdvancesOnTheSchedulerOnlyWhileTheRootRunsUnpaused) {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  player->runTimeline("fade");
  director->drawFrame(0.5f);
  EXPECT_EQ(root->getOpacity(), 0) << "outside a running scene the timeline waits";
  scene->addChild(root);
  // Only this half second counts: with the earlier frame included, the fade would already be over.
  director->drawFrame(0.5f);
  EXPECT_EQ(root->getOpacity(), 100);
  root->pauseSchedulerAndActions();
  director->drawFrame(0.25f);
  EXPECT_EQ(root->getOpacity(), 100);
  root->resumeSchedulerAndActions();
  // The paused 0.25 s is not made up later. The fade stands at 0.5 + 0.25 = 0.75 s, which gives
  // 150.
  director->drawFrame(0.25f);
  EXPECT_EQ(root->getOpacity(), 150);
}

TEST_F(LayoutTest, CurvesShapeTheWayBetweenKeyframes) {
  struct Case {
    const char* curve;
    float opacityAtQuarter;
  };
  // Expected values a quarter of the way from 0 to 100: easeIn squares the time (0.0625), easeOut
  // takes its root (0.5), and easeInOut doubles the square (0.125). "instant" holds the first
  // value.
  const Case cases[] = {
      {"linear", 25}, {"instant", 0}, {"easeIn", 6.25f}, {"easeOut", 50}, {"easeInOut", 12.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    // The curve stands on the first keyframe and shapes the way to the second. Each round replaces
    // the document and reads it anew.
    documents["doc"] = std::string(R"({"timelines": [{"name": "t", "duration": 1}],
      "root": {"kind": "Node", "timelines": {"t": {"opacity": [
        {"time": 0, "value": 0, "curve": ")") + c.curve + R"("}, {"time": 1, "value": 100}]}}}})";
    eng::Node* root = read("doc");
    ASSERT_NE(root, nullptr);
    eng::TimelinePlayer* player = reader->getAnimationManager();
    player->runTimeline("t");
    player->update(0.25f);
    // The tolerance of 0.5 lets 12.5 come out as either 12 or 13.
    EXPECT_NEAR(root->getOpacity(), c.opacityAtQuarter, 0.5f);
  }
}

TEST_F(LayoutTest, AZeroLengthLoopCompletesOncePerUpdate) {
  documents["doc"] = R"({"timelines": [{"name": "loop", "duration": 0, "next": "loop"}], "root": {"kind": "Node"}})";
  ASSERT_NE(read("doc"), nullptr);
  eng::TimelinePlayer* player = reader->getAnimationManager();
  RecordingDelegate delegate;
  player->setDelegate(&delegate);
  player->runTimeline("loop");
  // The loop uses up no time, so carrying the rest over to the next run would never end within one
  // update. One completion is reported and the loop stays the running timeline.
  player->update(0.1f);
  EXPECT_EQ(delegate.completed.size(), 1u);
  EXPECT_EQ(player->getRunningTimelineName(), "loop");
}

TEST_F(LayoutTest, ThePlayerExistsBeforeTheReadSoAnOwnerCanKeepIt) {
  // Holding a reference also keeps this player's address from being reused, which the comparison
  // after the second read depends on.
  eng::RefPtr<eng::TimelinePlayer> kept = reader->getAnimationManager();
  ASSERT_NE(kept, nullptr);
  documents["doc"] = R"({"timelines": [{"name": "t", "duration": 1}], "root": {"kind": "Node"}})";
  eng::Node* root = read("doc");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(reader->getAnimationManager(), kept.get());
  EXPECT_NE(kept->findTimeline("t"), nullptr);
  EXPECT_EQ(kept->getRootNode(), root);
  ASSERT_NE(read("doc"), nullptr);
  EXPECT_NE(reader->getAnimationManager(), kept.get()) << "a second document gets a player of its own";
}
