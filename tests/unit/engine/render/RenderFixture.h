#pragma once

// Shared by the rendering tests: an offscreen target, the content root, the
// fixture scene and the comparison with reference pictures.
//
// References live in tests/content/render/reference/<name>.png. After an
// intended change of the picture, regenerate them with
//     KOVO_UPDATE_REFERENCES=1 ctest --test-dir <build> -R Render
// and look at the new files before committing them. A failed comparison
// leaves <name>-actual.png in the test's working folder.
//
// The fixture scene is 256x160 points. The sprite fixtures use the upper half
// (y >= 80); the lower half is left for text, effects, menus and primitives.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace eng {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
  return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

namespace renderfixture {

inline constexpr int kSceneWidth = 256;
inline constexpr int kSceneHeight = 160;

// Makes the fixture content ("render/...") reachable through FileUtils.
inline void useTestContent() {
  auto& files = eng::FileUtils::getInstance();
  for (const std::string& root : files.getSearchRoots())
    if (root == KOVO_TEST_CONTENT_DIR) return;
  files.addSearchRoot(KOVO_TEST_CONTENT_DIR);
}

// The fixture sheet's frames "plain.png", "rotated.png" and "trimmed.png":
// one 12x8 picture stored upright, turned and trimmed out of 16x14; the
// format-3 description adds the same as "v3-plain.png" (alias "v3-alias.png"),
// "v3-rotated.png" and "v3-trimmed.png".
inline void loadFixtureSheet() {
  useTestContent();
  ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("render/sheet-format2.plist"));
  ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("render/sheet-format3.plist"));
  eng::SpriteFrameCache::getInstance().spriteFrameByName("plain.png")->getTexture()->setAliasTexParameters();
}

inline std::unique_ptr<eng::OffscreenTarget> makeTarget(int width = kSceneWidth, int height = kSceneHeight) {
  return eng::OffscreenTarget::create(width, height);
}

// One frame of `root`: clear, walk, send everything to the image.
inline void render(eng::OffscreenTarget& target, eng::Node* root, eng::Color4B clear = {0, 0, 0, 255}) {
  eng::Renderer* renderer = target.getRenderer();
  renderer->beginFrame(clear);
  root->visit(renderer, eng::AffineTransform::identity(), 1.0f);
  target.present();
}

inline eng::Sprite* addFrame(eng::Node* parent, const char* frameName, eng::Point position) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName);
  if (!sprite) {
    ADD_FAILURE() << "no frame " << frameName;
    sprite = eng::Sprite::create();
  }
  sprite->setAnchorPoint(eng::Point{0, 0});
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

// The fixture sheet's 12x8 picture, as tests/content/render/make-fixtures.py paints it.
inline eng::Color4B picturePixel(int x, int y) {
  return {uint8_t(40 + x * 16), uint8_t(40 + y * 24), uint8_t(x < 6 ? 220 : 60), 255};
}

// A texture of one colour, at most 16x16.
inline eng::Texture2D* makeSolidTexture(eng::Color4B color, int width = 4, int height = 4) {
  uint8_t pixels[16 * 16 * 4];
  for (int i = 0; i < width * height; ++i) {
    pixels[i * 4 + 0] = color.r;
    pixels[i * 4 + 1] = color.g;
    pixels[i * 4 + 2] = color.b;
    pixels[i * 4 + 3] = color.a;
  }
  return eng::Texture2D::createWithPixels(pixels, width, height);
}

// A soft white blob with alpha falling off towards the edges.
inline eng::Texture2D* makeGlowTexture() {
  constexpr int kSize = 8;
  uint8_t pixels[kSize * kSize * 4];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int edge = std::min(std::min(x, kSize - 1 - x), std::min(y, kSize - 1 - y));
      uint8_t* p = pixels + (y * kSize + x) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(60 + edge * 60);
    }
  return eng::Texture2D::createWithPixels(pixels, kSize, kSize);
}

// The sprite half of the fixture scene (needs loadFixtureSheet()).
inline void addSpriteFixtures(eng::Node* root) {
  auto* panel = eng::LayerColor::create(eng::Color4B{230, 120, 30, 200}, 40, 30);
  panel->setPosition(4, 84);
  root->addChild(panel);

  auto* glow = eng::Sprite::createWithTexture(makeGlowTexture());
  glow->setPosition(24, 100);
  glow->setScale(2);
  glow->setBlendFunc(eng::BlendFunc::additive());
  root->addChild(glow);

  addFrame(root, "plain.png", {50, 90});
  addFrame(root, "rotated.png", {66, 90});
  addFrame(root, "trimmed.png", {82, 88});
  addFrame(root, "plain.png", {104, 90})->setFlipX(true);
  addFrame(root, "plain.png", {120, 90})->setFlipY(true);

  eng::Sprite* turned = addFrame(root, "rotated.png", {160, 120});
  turned->setAnchorPoint({0.5f, 0.5f});
  turned->setScale(2);
  turned->setRotation(30);

  eng::Sprite* tinted = addFrame(root, "plain.png", {200, 95});
  tinted->setColor({255, 120, 120});
  tinted->setOpacity(160);

  auto* batch = eng::SpriteBatchNode::createWithTexture(tinted->getTexture());
  batch->setPosition(46, 128);
  batch->setRotation(-10);
  root->addChild(batch);
  addFrame(batch, "plain.png", {4, 0});
  addFrame(batch, "rotated.png", {20, 0})->setScaleX(1.5f);
  addFrame(batch, "trimmed.png", {40, -2});

  auto* faded = eng::Node::create();
  faded->setOpacity(128);
  faded->setPosition(226, 128);
  root->addChild(faded);
  addFrame(faded, "trimmed.png", {0, 0})->setScale(1.5f);
}

// The whole fixture scene on its background.
inline eng::Node* buildFixtureScene() {
  auto* root = eng::LayerColor::create(eng::Color4B{30, 30, 60, 255}, kSceneWidth, kSceneHeight);
  addSpriteFixtures(root);
  return root;
}

// Every channel within `tolerance`.
inline ::testing::AssertionResult nearColor(eng::Color4B actual, eng::Color4B expected, int tolerance = 2) {
  const int worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                              std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
  if (worst <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

inline std::string referencePath(const std::string& name) {
  return std::string(KOVO_TEST_CONTENT_DIR) + "/render/reference/" + name + ".png";
}

inline SDL_Surface* toRgba(SDL_Surface* surface) { return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0); }

// Equal sizes and, but for at most `maxDifferingPixels`, every channel within `tolerance`.
inline ::testing::AssertionResult sameImage(SDL_Surface* actual, SDL_Surface* expected, int tolerance,
                                            int maxDifferingPixels) {
  if (actual->w != expected->w || actual->h != expected->h)
    return ::testing::AssertionFailure() << "size " << actual->w << "x" << actual->h << " instead of "
                                         << expected->w << "x" << expected->h;
  SDL_Surface* a = toRgba(actual);
  SDL_Surface* b = toRgba(expected);
  int differing = 0, worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const uint8_t* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
      const uint8_t* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
      int largest = 0;
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(int(pa[c]) - int(pb[c])));
      worst = std::max(worst, largest);
      if (largest > tolerance && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  if (differing <= maxDifferingPixels) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ by more than " << tolerance
                                       << " (largest difference " << worst << ", first at " << firstX << ","
                                       << firstY << ")";
}

// Compares with the reference picture `name` (see the top of this file).
inline ::testing::AssertionResult matchesReference(SDL_Surface* picture, const std::string& name,
                                                   int tolerance = 8, int maxDifferingPixels = 40) {
  const std::string reference = referencePath(name);
  const char* update = std::getenv("KOVO_UPDATE_REFERENCES");
  if (update && std::strcmp(update, "1") == 0) {
    if (IMG_SavePNG(picture, reference.c_str()) != 0)
      return ::testing::AssertionFailure() << "cannot write " << reference << ": " << IMG_GetError();
    return ::testing::AssertionSuccess();
  }
  SDL_Surface* expected = IMG_Load(reference.c_str());
  if (!expected)
    return ::testing::AssertionFailure() << "no reference " << reference
                                         << " (KOVO_UPDATE_REFERENCES=1 writes it)";
  ::testing::AssertionResult result = sameImage(picture, expected, tolerance, maxDifferingPixels);
  SDL_FreeSurface(expected);
  if (!result) {
    const std::string actual = name + "-actual.png";
    IMG_SavePNG(picture, actual.c_str());
    result << "; the picture drawn is in " << actual;
  }
  return result;
}

}  // namespace renderfixture
