/*
 * Renders labels, particles, nine-slice panels, menus, line drawings and a scroll view offscreen
 * and checks the pixels. The add... helpers each put one kind of content into the free lower half
 * of the shared fixture scene, and one test compares the whole with a stored picture. The other
 * tests draw small scenes and check them directly. Positions, colours, the random seed and the
 * order of the helper calls all shape the stored picture, so changing one of them can call for a
 * new reference.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/effects/DrawNode.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Scale9Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

using eng::Point;
using namespace renderfixture;

// Stepped at 1/60 s each, 30 frames make half a second of simulation.
constexpr int kParticleFrames = 30;
constexpr uint64_t kParticleSeed = 42;

// Adds a label whose `position` is its bottom-left corner, and returns it so that callers can go
// on to set its scale, colour, opacity or blending.
eng::LabelBMFont* addLabel(eng::Node* parent, const char* text, Point position, float width = 0,
                           eng::TextAlignment alignment = eng::TextAlignment::Left) {
  eng::LabelBMFont* label = eng::LabelBMFont::create(text, "media/test-font.fnt", width, alignment);
  if (!label) {
    ADD_FAILURE() << "no fixture font";
    return eng::LabelBMFont::create("", "media/test-font.fnt");
  }
  label->getTexture()->setAliasTexParameters();
  label->setAnchorPoint({0, 0});
  label->setPosition(position);
  parent->addChild(label);
  return label;
}

void addText(eng::Node* root) {
  eng::LabelBMFont* title = addLabel(root, "HIT 1234-90", {4, 62});
  title->setScale(2);
  title->setColor({255, 220, 120});
  addLabel(root, "11 22 333", {100, 54}, 24, eng::TextAlignment::Center)->setOpacity(200);
  addLabel(root, "HIT", {100, 44})->setBlendFunc(eng::BlendFunc::additive());
}

// The particles after a fixed number of frames from a fixed seed.
void addParticles(eng::Node* root) {
  // Seeding comes before the system is created, so every random number it draws comes from the
  // same sequence in each run.
  eng::random::seed(kParticleSeed);
  eng::ParticleSystem* sparks = eng::ParticleSystem::create("media/sparks.plist");
  // A fatal assertion returns from this helper only; the caller goes on without the sparks. It
  // also requires a function returning void, which is why addLabel() reports with ADD_FAILURE
  // instead.
  ASSERT_NE(sparks, nullptr);
  sparks->setPosition(36, 20);
  root->addChild(sparks);
  // render() draws a frame without calling update(), so the particles are advanced by hand here.
  for (int frame = 0; frame < kParticleFrames; ++frame) sparks->update(1.0f / 60);
}

void addNineSlice(eng::Node* root) {
  eng::Scale9Sprite* panel = eng::Scale9Sprite::create("media/panel.png", {4, 4, 4, 4});
  ASSERT_NE(panel, nullptr);
  panel->getSpriteFrame()->getTexture()->setAliasTexParameters();
  panel->setAnchorPoint({0, 0});
  panel->setPosition(130, 8);
  // From (130, 8) this reaches (180, 38), clear of the primitives that start at x 190.
  panel->setPreferredSize({50, 30});
  root->addChild(panel);
}

// Three buttons: normal, highlighted and disabled.
void addMenu(eng::Node* root) {
  eng::Menu* menu = eng::Menu::create();
  root->addChild(menu);
  for (int i = 0; i < 3; ++i) {
    eng::MenuItemImage* item = eng::MenuItemImage::create("media/button-normal.png", "media/button-selected.png",
                                                          "media/button-disabled.png");
    ASSERT_NE(item, nullptr);
    item->setAnchorPoint({0, 0});
    // The buttons stand 20 apart, at x 190, 210 and 230.
    item->setPosition(190 + i * 20, 62);
    menu->addChild(item);
  }
  // Children are picked by the order in which the loop added them: index 1 is the button at x 210,
  // index 2 the one at x 230. Adding another child before them would shift the states.
  static_cast<eng::MenuItem*>(menu->getChildren()[1])->selected();
  static_cast<eng::MenuItem*>(menu->getChildren()[2])->setEnabled(false);
}

void addPrimitives(eng::Node* root) {
  eng::DrawNode* lines = eng::DrawNode::create();
  // The points below are relative to this position: the segment's end (60, 40) lands at (250, 48),
  // and the highest corners, at y 45, land at 53, below the buttons at 62.
  lines->setPosition(190, 8);
  lines->drawSegment({0, 0}, {60, 40}, {255, 255, 255, 255});
  const Point triangle[] = {{10, 30}, {30, 45}, {5, 45}};
  lines->drawPoly(triangle, 3, {80, 255, 80, 255}, true);
  const Point zigzag[] = {{35, 2}, {42, 20}, {49, 2}, {56, 20}};
  // Left open, four points give three segments; the closed triangle above gets an edge for each of
  // its three points.
  lines->drawPoly(zigzag, 4, {255, 80, 200, 255}, false);
  lines->drawRect({2, 2, 20, 14}, {80, 160, 255, 255});
  root->addChild(lines);
}

// A 40 x 20 window onto taller content, scrolled part way: the content is
// cut off at the window's edges.
void addScrollView(eng::Node* root) {
  eng::ScrollView* view = eng::ScrollView::create({40, 20});
  view->setPosition(70, 8);
  view->setContentSize({40, 60});
  // At 60 wide the layer also exceeds the 40-wide window, so the cut shows at the side as well as
  // above and below.
  view->getContainer()->addChild(eng::LayerColor::create({160, 40, 40, 255}, 60, 60));
  addLabel(view->getContainer(), "1234567890", {2, 20}, 30);
  // Moves the content down by 18, so the window shows its heights 18 to 38 out of 60, and the
  // label at 20 sits 2 above the window's bottom edge.
  view->setContentOffset({0, -18});
  root->addChild(view);
}

class MediaRenderTest : public ::testing::Test {
protected:
  // Also registers the test content folder, which the "media/..." paths need. If loading fails
  // fatally here, the test body is skipped.
  void SetUp() override { loadFixtureSheet(); }
  // Runs after the test body, when its local references are gone. The pool is drained first so
  // that autoreleased nodes let go of what they hold before the font cache is emptied.
  ~MediaRenderTest() override {
    eng::AutoreleasePool::getInstance().drain();
    eng::BitmapFont::purgeCachedFonts();
  }
};

TEST_F(MediaRenderTest, FixtureSceneWithTextEffectsMenusAndPrimitivesMatchesItsReference) {
  auto target = makeTarget();
  // The reference keeps the root alive while the helpers add to it and while it is drawn.
  eng::RefPtr<eng::Node> scene = buildFixtureScene();
  addText(scene.get());
  addParticles(scene.get());
  addNineSlice(scene.get());
  addMenu(scene.get());
  addPrimitives(scene.get());
  addScrollView(scene.get());
  // The comparison's defaults allow 8 per channel and up to 40 pixels beyond that, out of 256 x
  // 160 = 40,960, so a very small change can pass.
  render(*target, scene.get());
  EXPECT_TRUE(matchesReference(target->getSurface(), "media-scene"));
}

// The fixture sheet stores the same picture upright and turned: cut in
// nine and stretched, both look the same, but that where a stretched piece
// rounds to the neighbouring texel (one step of the picture's gradient, 24).
TEST_F(MediaRenderTest, NineSliceOfATurnedFrameShowsTheUprightPicture) {
  auto drawSlices = [](const char* frame) {
    // The 40 x 30 result with a margin of 4 on every side.
    auto target = makeTarget(48, 38);
    eng::RefPtr<eng::Node> root = eng::Node::create();
    eng::Scale9Sprite* slices = eng::Scale9Sprite::createWithSpriteFrameName(frame, {3, 2, 6, 4});
    // The lambda returns a value, which rules out a fatal assertion; the check below skips the
    // missing sprite instead.
    EXPECT_NE(slices, nullptr) << frame;
    if (slices) {
      slices->setAnchorPoint({0, 0});
      slices->setPosition(4, 4);
      slices->setPreferredSize({40, 30});
      root->addChild(slices);
    }
    render(*target, root.get());
    return target;
  };
  auto upright = drawSlices("plain.png");
  auto turned = drawSlices("rotated.png");
  // No pixel may exceed the tolerance. Red steps by 16 a column and green by 24 a row, so a slip
  // of one texel passes, but one across the blue edge between columns 5 and 6 (220 to 60) fails.
  EXPECT_TRUE(sameImage(turned->getSurface(), upright->getSurface(), 24, 0));
}

// Content may fling particles to absurd distances or sizes; they are
// simply not drawn.
TEST_F(MediaRenderTest, ParticlesFarOutOfRangeAreNotDrawn) {
  eng::ParticleDescription d;
  d.maxParticles = 20;
  d.lifespan = {10, 0};
  d.startColor = {1, 1, 1, 1};
  d.startSize = {4, 0};
  d.finishSize = {eng::ParticleDescription::kSizeOfStart, 0};
  struct Case {
    const char* name;
    float speed;
    float size;
  };
  // Both values are finite floats, 3e38 being just under the largest one. In the second case the
  // speed is 0, so it is size alone that puts the particles out of range.
  for (const Case& c : {Case{"huge speed", 3e38f, 4}, Case{"huge size", 0, 1e30f}}) {
    d.speed = {c.speed, 0};
    d.startSize = {c.size, 0};
    eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDescription(d);
    // Three frames at this rate ask for 1000 * 3 / 60 = 50 particles, more than the 20 allowed.
    system->setEmissionRate(1000);
    system->setPosition(8, 8);
    for (int frame = 0; frame < 3; ++frame) system->update(1.0f / 60);
    // Without live particles the black picture below would prove nothing.
    ASSERT_GT(system->getParticleCount(), 0u) << c.name;
    auto target = makeTarget(16, 16);
    render(*target, system.get());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(target->pixelAt(x, y), (eng::Color4B{0, 0, 0, 255})) << c.name;
  }
}

TEST_F(MediaRenderTest, PolygonsCloseAndPolylinesStayOpen) {
  const Point corners[] = {{2, 2}, {12, 2}, {12, 12}};
  for (bool closed : {false, true}) {
    eng::RefPtr<eng::DrawNode> lines = eng::DrawNode::create();
    lines->drawPoly(corners, 3, {255, 255, 0, 255}, closed);
    auto target = makeTarget(16, 16);
    render(*target, lines.get());
    // World y runs up from the target's bottom row: y = 2 is row 14. The
    // closing edge runs from (12, 12) back to (2, 2) through (7, 7), row 9.
    EXPECT_EQ(target->pixelAt(7, 9) == (eng::Color4B{255, 255, 0, 255}), closed) << (closed ? "closed" : "open");
    // Drawn whether closed or not, so the open case cannot pass merely because nothing was drawn.
    EXPECT_EQ(target->pixelAt(7, 14), (eng::Color4B{255, 255, 0, 255})) << "the bottom edge";
  }
}

}  // namespace
