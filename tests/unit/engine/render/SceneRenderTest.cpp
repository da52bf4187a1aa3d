#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::Point;
using namespace renderfixture;

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override { loadFixtureSheet(); }

  std::unique_ptr<eng::OffscreenTarget> target_ = makeTarget(64, 48);
  eng::RefPtr<eng::Node> root_ = eng::Node::create();
};

TEST_F(RenderTest, FixtureSceneMatchesItsReference) {
  auto target = makeTarget();
  eng::RefPtr<eng::Node> scene = buildFixtureScene();
  render(*target, scene.get());
  EXPECT_TRUE(matchesReference(target->getSurface(), "sprites"));
}

struct FrameCase {
  const char* frame;
  bool flipX;
  bool flipY;
  int left;  // where the picture's top-left pixel lands, in target pixels
  int top;
};

class FramePictureTest : public RenderTest, public ::testing::WithParamInterface<FrameCase> {};

// The picture's pixel (x, y), or with `slack` one up to that many texels away.
::testing::AssertionResult showsPicturePixel(Color4B actual, int x, int y, int slack = 0) {
  for (int dy = -slack; dy <= slack; ++dy)
    for (int dx = -slack; dx <= slack; ++dx)
      if (x + dx >= 0 && x + dx < 12 && y + dy >= 0 && y + dy < 8 && actual == picturePixel(x + dx, y + dy))
        return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " instead of " << picturePixel(x, y);
}

// Upright, turned and trimmed frames of every sheet format show the same
// picture, pixel for pixel; flips mirror it inside the content (a trimmed
// frame's margin too).
TEST_P(FramePictureTest, ShowsThePictureInPlace) {
  const FrameCase& c = GetParam();
  eng::Sprite* sprite = addFrame(root_.get(), c.frame, {10, 10});
  sprite->setFlipX(c.flipX);
  sprite->setFlipY(c.flipY);
  render(*target_, root_.get());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_TRUE(showsPicturePixel(target_->pixelAt(c.left + x, c.top + y), c.flipX ? 11 - x : x, c.flipY ? 7 - y : y))
          << c.frame << " at picture pixel " << x << "," << y;
  EXPECT_EQ(target_->pixelAt(c.left - 1, c.top), (Color4B{0, 0, 0, 255}));
}

// Content bottom-left at (10, 10) in a 48-high target: an untrimmed picture's
// top row is at 48 - 18 = 30; the trimmed one sits 3 in and 4 up in 16x14.
INSTANTIATE_TEST_SUITE_P(Frames, FramePictureTest,
                         ::testing::Values(FrameCase{"plain.png", false, false, 10, 30},
                                           FrameCase{"rotated.png", false, false, 10, 30},
                                           FrameCase{"trimmed.png", false, false, 13, 26},
                                           FrameCase{"v3-plain.png", false, false, 10, 30},
                                           FrameCase{"v3-alias.png", false, false, 10, 30},
                                           FrameCase{"v3-rotated.png", false, false, 10, 30},
                                           FrameCase{"v3-trimmed.png", false, false, 13, 26},
                                           FrameCase{"plain.png", true, false, 10, 30},
                                           FrameCase{"rotated.png", true, true, 10, 30},
                                           FrameCase{"trimmed.png", true, false, 11, 26},
                                           FrameCase{"trimmed.png", false, true, 13, 28}));

// A quarter turn of the node turns the picture the same way a rotated frame
// is stored: picture pixel (x, y) lands at column 7 - y, row x. The turn's
// rounding may move the copy by a pixel.
TEST_F(RenderTest, QuarterTurnedNodeTurnsThePicture) {
  eng::Sprite* sprite = addFrame(root_.get(), "plain.png", {10, 30});
  sprite->setRotation(90);
  render(*target_, root_.get());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_TRUE(showsPicturePixel(target_->pixelAt(10 + 7 - y, 18 + x), x, y, 1)) << x << "," << y;
}

struct TransformCase {
  const char* name;
  Point position;
  float scale;
  float rotation;
  Point inside;   // target pixels (y down)
  Point outside;
};

class TransformTest : public RenderTest, public ::testing::WithParamInterface<TransformCase> {};

// World y points up from the bottom-left corner; the target's rows run down.
TEST_P(TransformTest, PlacesTheContentInWorldSpace) {
  const TransformCase& c = GetParam();
  auto* square = eng::LayerColor::create(Color4B{255, 255, 255, 255}, 10, 10);
  square->setAnchorPoint({0, 0});
  square->setPosition(c.position);
  square->setScale(c.scale);
  square->setRotation(c.rotation);
  root_->addChild(square);
  render(*target_, root_.get());
  EXPECT_EQ(target_->pixelAt(int(c.inside.x), int(c.inside.y)), (Color4B{255, 255, 255, 255})) << c.name;
  EXPECT_EQ(target_->pixelAt(int(c.outside.x), int(c.outside.y)), (Color4B{0, 0, 0, 255})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Transforms, TransformTest,
                         ::testing::Values(TransformCase{"origin", {0, 0}, 1, 0, {5, 42}, {5, 5}},
                                           TransformCase{"scaled", {20, 10}, 2, 0, {38, 20}, {19, 20}},
                                           // Clockwise: (x, y) goes to (y, -x) about the anchor.
                                           TransformCase{"turned", {20, 20}, 1, 90, {25, 33}, {25, 23}}));

struct ColorCase {
  const char* name;
  Color4B background;
  eng::Color3B tint;
  uint8_t opacity;
  uint8_t parentOpacity;
  BlendFunc blend;
  Color4B expected;
};

class ColorTest : public RenderTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorTest, TintsAndBlends) {
  const ColorCase& c = GetParam();
  auto* parent = eng::Node::create();
  parent->setOpacity(c.parentOpacity);
  root_->addChild(parent);
  auto* sprite = eng::Sprite::createWithTexture(makeSolidTexture({255, 255, 255, 255}));
  sprite->setPosition(20, 20);
  sprite->setColor(c.tint);
  sprite->setOpacity(c.opacity);
  sprite->setBlendFunc(c.blend);
  parent->addChild(sprite);
  render(*target_, root_.get(), c.background);
  EXPECT_TRUE(nearColor(target_->pixelAt(20, 28), c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorTest,
    ::testing::Values(
        ColorCase{"opaque", {0, 0, 255, 255}, {255, 0, 0}, 255, 255, BlendFunc::normal(), {255, 0, 0, 255}},
        ColorCase{"half", {0, 0, 0, 255}, {255, 255, 255}, 128, 255, BlendFunc::normal(), {128, 128, 128, 255}},
        ColorCase{"parent half", {0, 0, 0, 255}, {255, 255, 255}, 255, 128, BlendFunc::normal(), {128, 128, 128, 255}},
        ColorCase{"additive", {50, 60, 70, 255}, {100, 100, 100}, 255, 255, BlendFunc::additive(), {150, 160, 170, 255}},
        ColorCase{"additive half", {100, 100, 100, 255}, {255, 255, 255}, 128, 255, BlendFunc::additive(),
                  {228, 228, 228, 255}}));

struct BatchCase {
  const char* name;
  const char* sequence;  // per sprite: 'a' or 'b' texture, upper case for additive; 'c' a colour layer
  int drawCalls;
};

class BatchTest : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, MergesRunsOfOneTextureAndBlend) {
  const BatchCase& c = GetParam();
  eng::RefPtr<eng::Texture2D> a = makeSolidTexture({255, 0, 0, 255});
  eng::RefPtr<eng::Texture2D> b = makeSolidTexture({0, 255, 0, 255});
  float x = 2;
  for (const char* s = c.sequence; *s; ++s, x += 6) {
    eng::Node* node;
    if (*s == 'c') {
      node = eng::LayerColor::create(Color4B{0, 0, 255, 255}, 4, 4);
    } else {
      auto* sprite = eng::Sprite::createWithTexture(std::tolower(*s) == 'a' ? a.get() : b.get());
      if (std::isupper(*s)) sprite->setBlendFunc(BlendFunc::additive());
      node = sprite;
    }
    node->setPosition(x, 10);
    root_->addChild(node);
  }
  render(*target_, root_.get());
  EXPECT_EQ(target_->getRenderer()->getFrameStats().drawCalls, c.drawCalls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchTest,
                         ::testing::Values(BatchCase{"one texture", "aaaa", 1},
                                           BatchCase{"alternating textures", "aba", 3},
                                           BatchCase{"blend change", "aAa", 3},
                                           BatchCase{"colour layers", "ccc", 1},
                                           BatchCase{"runs", "aabbcc", 3}));

TEST_F(RenderTest, ClipRectanglesNestAndHide) {
  eng::Renderer* renderer = target_->getRenderer();
  const eng::Rect everything{0, 0, 64, 48};
  renderer->beginFrame();
  renderer->pushClipRect({0, 0, 20, 20});
  renderer->pushClipRect({10, 10, 30, 30});
  renderer->drawSolidRect(everything, eng::AffineTransform::identity(), {255, 0, 0, 255});
  renderer->popClipRect();
  renderer->pushClipRect({40, 40, 0, 0});
  renderer->drawSolidRect(everything, eng::AffineTransform::identity(), {0, 255, 0, 255});
  renderer->popClipRect();
  renderer->popClipRect();
  target_->present();
  EXPECT_EQ(target_->pixelAt(15, 48 - 15), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(target_->pixelAt(5, 48 - 5), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(target_->pixelAt(25, 48 - 25), (Color4B{0, 0, 0, 255}));
}

// Triangles naming a vertex that is not there are left out; the rest draw.
TEST_F(RenderTest, TrianglesWithBadIndicesAreLeftOut) {
  const Color4B red{255, 0, 0, 255};
  const eng::Vertex vertices[] = {{{0, 0}, red, {}}, {{20, 0}, red, {}}, {{0, 20}, red, {}}, {{40, 40}, red, {}}};
  const int indices[] = {0, 1, 2, 1, 3, 7, 2, -1, 3, 0, 1};  // one good triangle, two bad, a stray pair
  eng::Renderer* renderer = target_->getRenderer();
  renderer->beginFrame();
  renderer->drawTriangles(nullptr, vertices, 4, indices, 11, BlendFunc::normal());
  target_->present();
  EXPECT_EQ(renderer->getFrameStats().triangles, 1);
  EXPECT_EQ(target_->pixelAt(3, 44), red);
  EXPECT_EQ(target_->pixelAt(30, 15), (Color4B{0, 0, 0, 255}));
}

// Scaled up eight times, an aliased black-and-white texture shows no grey.
TEST_F(RenderTest, AliasedTexturesStayCrisp) {
  const uint8_t pixels[] = {0, 0, 0, 255, 255, 255, 255, 255};
  auto* sprite = eng::Sprite::createWithTexture(eng::Texture2D::createWithPixels(pixels, 2, 1));
  sprite->getTexture()->setAliasTexParameters();
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(4, 4);
  sprite->setScale(8);
  root_->addChild(sprite);
  render(*target_, root_.get());
  for (int x = 4; x < 20; ++x) {
    const uint8_t value = target_->pixelAt(x, 40).r;
    EXPECT_TRUE(value == 0 || value == 255) << "x " << x << " value " << int(value);
  }
  EXPECT_EQ(target_->pixelAt(5, 40).r, 0);
  EXPECT_EQ(target_->pixelAt(18, 40).r, 255);
}

// A texture whose last holder lets go while its quads wait in the batch is
// drawn before it goes.
TEST_F(RenderTest, TextureReleasedWhileBatchedIsDrawnFirst) {
  eng::Renderer* renderer = target_->getRenderer();
  auto* texture = makeSolidTexture({0, 0, 255, 255});
  texture->retain();
  eng::AutoreleasePool::getInstance().drain();
  renderer->beginFrame();
  renderer->drawTexture(texture, {{0, 0, 4, 4}}, {0, 0, 8, 8}, eng::AffineTransform::identity(),
                        {255, 255, 255, 255}, BlendFunc::normal());
  texture->release();
  renderer->drawSolidRect({20, 0, 4, 4}, eng::AffineTransform::identity(), {255, 0, 0, 255});
  target_->present();
  EXPECT_EQ(target_->pixelAt(2, 45), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(target_->pixelAt(21, 45), (Color4B{255, 0, 0, 255}));
}

// Textures keep their pixels, so the next target draws them after the first has gone.
TEST_F(RenderTest, TexturesOutliveTheirRenderer) {
  eng::RefPtr<eng::Texture2D> texture = makeSolidTexture({0, 200, 0, 255});
  auto* sprite = eng::Sprite::createWithTexture(texture.get());
  sprite->setPosition(10, 10);
  root_->addChild(sprite);
  render(*target_, root_.get());
  target_.reset();
  auto next = makeTarget(64, 48);
  render(*next, root_.get());
  EXPECT_EQ(next->pixelAt(10, 38), (Color4B{0, 200, 0, 255}));
}

}  // namespace
