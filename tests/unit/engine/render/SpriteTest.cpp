/*
 * Tests sprites, the animations that change their frames, the texture cache and batch nodes. The
 * fixture loads a sheet, collects three of its frames and makes a sprite that shows the first.
 * Animation tests start an action on that sprite, step it by hand and translate what the sprite
 * shows back into an index in frames_, so expected results are plain lists of numbers. No clock or
 * director is involved: time moves only through the step calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/TextureCache.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

using eng::RefPtr;
using eng::SpriteFrame;

class SpriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must come first, as the lookups by name below find frames only once the sheet is in the
    // cache.
    renderfixture::loadFixtureSheet();
    for (const char* name : {"plain.png", "rotated.png", "trimmed.png"})
      frames_.push_back(eng::SpriteFrameCache::getInstance().spriteFrameByName(name));
    sprite_ = eng::Sprite::createWithSpriteFrame(frames_[0]);
  }

  // Holds the three frames in order at 0.1 s each, so one loop lasts 0.3 s.
  eng::Animation* animation(unsigned loops = 1) {
    eng::Animation* result = eng::Animation::create();
    for (SpriteFrame* frame : frames_) result->addSpriteFrame(frame);
    result->setDelayPerUnit(0.1f);
    result->setLoops(loops);
    return result;
  }

  // Index in frames_ of the frame the sprite shows.
  int shownFrame() const {
    for (size_t i = 0; i < frames_.size(); ++i)
      if (sprite_->isFrameDisplayed(frames_[i])) return int(i);
    return -1;
  }

  // Plain pointers that hold no reference, so the frames must be kept alive elsewhere, such as by
  // the frame cache.
  std::vector<SpriteFrame*> frames_;
  RefPtr<eng::Sprite> sprite_;
};

struct AnimateCase {
  const char* name;
  unsigned loops;
  bool forever;
  std::vector<int> expected;  // shown frame after each 0.1 s step, starting with a step of 0
};

class AnimateTest : public SpriteTest, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(AnimateTest, ShowsEachFrameForItsDelay) {
  const AnimateCase& c = GetParam();
  RefPtr<eng::Action> action = eng::Animate::create(animation(c.loops));
  // The cast is valid because action still holds the Animate made just above; the assignment
  // replaces it afterwards.
  if (c.forever) action = eng::RepeatForever::create(static_cast<eng::Animate*>(action.get()));
  action->startWithTarget(sprite_.get());
  std::vector<int> shown;
  for (size_t i = 0; i < c.expected.size(); ++i) {
    action->step(i == 0 ? 0.0f : 0.1f);
    shown.push_back(shownFrame());
  }
  EXPECT_EQ(shown, c.expected) << c.name;
}

// A frame appears at the start of its slot: at 0, 0.1 and 0.2 s the sprite shows 0, 1 and 2. At
// 0.3 s a single run is over and stays on 2, whereas a further loop is back at 0. Two loops end at
// 0.6 s, again on 2.
INSTANTIATE_TEST_SUITE_P(Animations, AnimateTest,
                         ::testing::Values(AnimateCase{"once", 1, false, {0, 1, 2, 2}},
                                           AnimateCase{"two loops", 2, false, {0, 1, 2, 0, 1, 2, 2}},
                                           AnimateCase{"forever", 1, true, {0, 1, 2, 0, 1, 2, 0}}));

TEST_F(SpriteTest, AnimateEndsOnItsLastFrameOrRestoresTheEarlierOne) {
  for (bool restore : {false, true}) {
    // Start on frame 1, which is neither the first nor the last of the animation, so a restored
    // frame can't be mistaken for one the animation left behind.
    sprite_->setDisplayFrame(frames_[1]);
    eng::Animation* anim = animation();
    anim->setRestoreOriginalFrame(restore);
    RefPtr<eng::Animate> animate = eng::Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite_.get());
    // The time of the first step counts: 0.25 s falls in the third slot, from 0.2 to 0.3 s, and
    // another 0.05 s completes the duration.
    animate->step(0.25f);
    EXPECT_EQ(shownFrame(), 2);
    animate->step(0.05f);
    EXPECT_TRUE(animate->isDone());
    // The earlier frame comes back on stop(), so an action that is done but never stopped would
    // not show it.
    animate->stop();
    EXPECT_EQ(shownFrame(), restore ? 1 : 2);
  }
}

// A target that isn't a sprite must get through start, step and stop without harm. An animation
// with no frames is done after its first step and leaves the sprite as it was.
TEST_F(SpriteTest, AnimateLeavesOtherNodesAlone) {
  RefPtr<eng::Node> node = eng::Node::create();
  RefPtr<eng::Animate> animate = eng::Animate::create(animation());
  animate->startWithTarget(node.get());
  animate->step(0.2f);
  animate->stop();
  RefPtr<eng::Animate> empty = eng::Animate::create(eng::Animation::create());
  empty->startWithTarget(sprite_.get());
  empty->step(0.1f);
  EXPECT_TRUE(empty->isDone());
  EXPECT_EQ(shownFrame(), 0);
}

TEST_F(SpriteTest, TrimmedFramesKeepTheirUntrimmedSize) {
  sprite_->setDisplayFrame(frames_[2]);
  EXPECT_EQ(sprite_->getContentSize(), (eng::Size{16, 14}));
  // The 12x8 picture sits in a 16x14 area, leaving margins of 2 and 3 when centred; the frame's
  // offset {1,1} makes that {3,4}. Flipping in x negates the x offset, so 2-1 = 1, while y stays
  // 4.
  EXPECT_EQ(sprite_->getOffsetPosition(), (eng::Point{3, 4}));
  sprite_->setFlipX(true);
  EXPECT_EQ(sprite_->getOffsetPosition(), (eng::Point{1, 4}));
  sprite_->setTextureRect({0, 0, 12, 8});
  // A rectangle set by hand belongs to no frame, so the sprite reports none and takes the
  // rectangle's size as its own.
  EXPECT_EQ(sprite_->displayFrame(), nullptr);
  EXPECT_EQ(sprite_->getContentSize(), (eng::Size{12, 8}));
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNoSprite) {
  eng::LogCapture log;
  EXPECT_EQ(eng::Sprite::create("render/no-such-image.png"), nullptr);
  EXPECT_TRUE(log.contains("no-such-image.png"));
  EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
  EXPECT_TRUE(log.contains("no-such-frame"));
  EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, TheTextureCacheReadsEachImageOnce) {
  auto& textures = eng::TextureCache::getInstance();
  eng::Texture2D* texture = textures.addImage("render/sheet.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(textures.addImage("render/sheet.png"), texture);
  EXPECT_EQ(textures.textureForKey("render/sheet.png"), texture);
  EXPECT_EQ(texture->getContentSize(), (eng::Size{64, 32}));
}

TEST_F(SpriteTest, BatchNodesTakeOnlySpritesOfTheirTexture) {
  RefPtr<eng::SpriteBatchNode> batch = eng::SpriteBatchNode::create();
  batch->setBlendFunc(eng::BlendFunc::additive());
  // The batch was created without a texture and adopts that of its first sprite. The sprite in
  // turn takes over the batch's blend function.
  batch->addChild(sprite_.get());
  EXPECT_EQ(batch->getTexture(), sprite_->getTexture());
  EXPECT_EQ(sprite_->getBlendFunc(), eng::BlendFunc::additive());

  eng::LogCapture log;
  // Neither a sprite with another texture nor a plain node may join: each is refused with one log
  // line, and the child count stays 1.
  batch->addChild(eng::Sprite::createWithTexture(renderfixture::makeSolidTexture({1, 2, 3, 255})));
  batch->addChild(eng::Node::create());
  EXPECT_EQ(batch->getChildrenCount(), 1u);
  EXPECT_EQ(log.lines().size(), 2u);

  // A later change must reach sprites already in the batch, not just those added after it.
  batch->setBlendFunc(eng::BlendFunc::normal());
  EXPECT_EQ(sprite_->getBlendFunc(), eng::BlendFunc::normal());
}

}  // namespace
