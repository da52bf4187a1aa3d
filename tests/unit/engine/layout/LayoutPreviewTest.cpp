/*
 * Builds scenes with eng::LayoutPreview::createScene and checks them by picture, by node position
 * or by log line. The time argument picks the kind of preview: a number freezes the timeline
 * there, std::nullopt leaves it to play once the director runs the scene. The fixture sets the
 * search root and window size before a scene is made. It clears the director, the pool, the caches
 * and the roots afterwards, because these are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutPreview.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

// The sample document of tests/content/layout/layouts in a 480x320 window.
class LayoutPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils::getInstance().addSearchRoot(KOVO_TEST_CONTENT_DIR "/layout");
    eng::Director::getInstance()->setWinSize(eng::Size{480, 320});
  }
  // The scene and the autoreleased objects go first, so nodes are released before the frames and
  // textures they may still refer to.
  void TearDown() override {
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::getInstance().drain();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().removeAllSearchRoots();
  }

  // The picture of the scene, compared with tests/content/layout/reference/<name>.png
  // (KOVO_UPDATE_REFERENCES=1 rewrites it).
  ::testing::AssertionResult showsReference(eng::Scene* scene, const std::string& name) {
    auto target = eng::OffscreenTarget::create(480, 320);
    renderfixture::render(*target, scene);
    const std::string reference = std::string(KOVO_TEST_CONTENT_DIR) + "/layout/reference/" + name + ".png";
    const char* update = std::getenv("KOVO_UPDATE_REFERENCES");
    // In this mode the picture is written without being compared, so a pass says nothing about it.
    // A value other than 1 still compares.
    if (update && std::strcmp(update, "1") == 0) {
      target->saveScreenshot(reference);
      return ::testing::AssertionSuccess();
    }
    SDL_Surface* expected = IMG_Load(reference.c_str());
    if (!expected) return ::testing::AssertionFailure() << "no reference " << reference;
    ::testing::AssertionResult result = renderfixture::sameImage(target->getSurface(), expected, 8, 40);
    // The caller owns what IMG_Load returns, so it is freed before either result leaves the
    // method.
    SDL_FreeSurface(expected);
    if (!result) target->saveScreenshot(name + "-actual.png");
    return result;
  }

  eng::LogCapture log;
};

}  // namespace

TEST_F(LayoutPreviewTest, ShowsTheTimelineFrozenAtTheGivenTime) {
  eng::RefPtr<eng::Scene> scene = eng::LayoutPreview::createScene({"preview-sample", "open", 0.5f});
  ASSERT_NE(scene, nullptr);
  // The macro evaluates the streamed part after a failure, and here a failure means the log has a
  // line, so front() is valid.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_TRUE(showsReference(scene, "preview-sample-open-0.5"));
}

TEST_F(LayoutPreviewTest, FollowsChainsPastTheEndOfATimeline) {
  eng::RefPtr<eng::Scene> scene = eng::LayoutPreview::createScene({"preview-sample", "open", 1.5f});
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(showsReference(scene, "preview-sample-open-1.5"));
}

TEST_F(LayoutPreviewTest, PlaysTheTimelineInTheRunningScene) {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = eng::LayoutPreview::createScene({"preview-sample", "open", std::nullopt});
  ASSERT_NE(scene, nullptr);
  director->runWithScene(scene);
  eng::Node* lamp = scene->getChildren().front()->getChildByTag(2);
  ASSERT_NE(lamp, nullptr);
  // Checked before drawFrame is called: the lamp must already stand at its start position.
  EXPECT_EQ(lamp->getPositionX(), 60);
  // 30 steps of 1/60 s make 0.5 s. The step is not exact in binary, so the position is compared
  // with a tolerance.
  for (int frame = 0; frame < 30; ++frame) director->drawFrame(1.0f / 60.0f);
  EXPECT_NEAR(lamp->getPositionX(), 240, 1);
}

TEST_F(LayoutPreviewTest, SaysWhatItCannotShow) {
  // An unknown timeline in a known layout and an unknown layout both give null, and the log line
  // tells them apart.
  EXPECT_EQ(eng::LayoutPreview::createScene({"preview-sample", "dance", std::nullopt}), nullptr);
  EXPECT_TRUE(log.contains("Preview: layout 'preview-sample' has no timeline 'dance'"));
  EXPECT_EQ(eng::LayoutPreview::createScene({"no-such-layout", "", std::nullopt}), nullptr);
  EXPECT_TRUE(log.contains("Preview: cannot show layout 'no-such-layout'"));
}
