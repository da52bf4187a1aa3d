#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Window.h"
#include "tests/unit/engine/render/RenderFixture.h"

namespace {

using eng::Color4B;
using namespace renderfixture;

// Unique per process: the test cases run as separate processes at the same time.
std::string temporaryPng(const char* name) {
  const std::string file = "kovo-render-" + std::to_string(::getpid()) + "-" + name + ".png";
  return (std::filesystem::temp_directory_path() / file).string();
}

TEST(OffscreenTargetTest, ScreenshotHoldsTheFrame) {
  loadFixtureSheet();
  auto target = makeTarget();
  eng::RefPtr<eng::Node> scene = buildFixtureScene();
  render(*target, scene.get());
  const std::string path = temporaryPng("offscreen");
  ASSERT_TRUE(target->saveScreenshot(path));
  SDL_Surface* saved = IMG_Load(path.c_str());
  ASSERT_TRUE(saved);
  EXPECT_TRUE(sameImage(saved, target->getSurface(), 0, 0));
  SDL_FreeSurface(saved);
  std::filesystem::remove(path);
}

TEST(OffscreenTargetTest, UnwritableScreenshotIsReported) {
  auto target = makeTarget(8, 8);
  eng::LogCapture log;
  EXPECT_FALSE(target->saveScreenshot("/no-such-folder/shot.png"));
  EXPECT_TRUE(log.contains("/no-such-folder/shot.png"));
  EXPECT_EQ(eng::OffscreenTarget::create(0, 8), nullptr);
}

// Runs on SDL's dummy video driver, so it needs no display.
class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    window_ = eng::Window::create("test", 64, 48);
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A white square in the bottom-left corner on black, saved and read back.
  SDL_Surface* drawAndShoot() {
    eng::RefPtr<eng::Node> root = eng::Node::create();
    root->addChild(eng::LayerColor::create(Color4B{255, 255, 255, 255}, 16, 16));
    render(*window_, root.get());
    const std::string path = temporaryPng("window");
    EXPECT_TRUE(window_->saveScreenshot(path));
    window_->present();
    SDL_Surface* shot = IMG_Load(path.c_str());
    std::filesystem::remove(path);
    return shot;
  }

  void render(eng::Window& window, eng::Node* root) {
    window.getRenderer()->beginFrame({0, 0, 0, 255});
    root->visit(window.getRenderer(), eng::AffineTransform::identity(), 1.0f);
    window.getRenderer()->endFrame();
  }

  static Color4B pixel(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = toRgba(surface);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Color4B color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return color;
  }

  std::unique_ptr<eng::Window> window_;
};

// The front end keeps the last frame this way: a capture survives present()
// and the frames drawn after it until the next capture.
TEST_F(WindowTest, CapturedFrameOutlivesPresent) {
  eng::RefPtr<eng::Node> root = eng::Node::create();
  auto* square = eng::LayerColor::create(Color4B{255, 0, 0, 255}, 16, 16);
  root->addChild(square);
  render(*window_, root.get());
  ASSERT_TRUE(window_->captureFrame());
  window_->present();
  square->setColor({0, 255, 0});
  render(*window_, root.get());
  window_->present();
  const std::string path = temporaryPng("captured");
  ASSERT_TRUE(window_->saveCapturedFrame(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  std::filesystem::remove(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(pixel(shot, 4, 44), (Color4B{255, 0, 0, 255}));
  SDL_FreeSurface(shot);
}

struct WindowCase {
  const char* name;
  int windowWidth;  // 0: as opened, 64x48
  int windowHeight;
  int shotWidth;
  int shotHeight;
  int insideX;  // pixels of the screenshot, inside and just right of the square
  int outsideX;
  int y;
};

class WindowShotTest : public WindowTest, public ::testing::WithParamInterface<WindowCase> {};

// The game keeps its size; a bigger window scales the picture uniformly by
// the smaller factor and centres it.
TEST_P(WindowShotTest, ShowsTheGameSizedPictureLetterboxed) {
  const WindowCase& c = GetParam();
  if (c.windowWidth) SDL_SetWindowSize(window_->getSDLWindow(), c.windowWidth, c.windowHeight);
  window_->pumpEvents();
  EXPECT_EQ(window_->getRenderer()->getSize(), (eng::Size{64, 48}));
  SDL_Surface* shot = drawAndShoot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, c.shotWidth) << c.name;
  EXPECT_EQ(shot->h, c.shotHeight) << c.name;
  EXPECT_EQ(pixel(shot, c.insideX, c.y), (Color4B{255, 255, 255, 255})) << c.name;
  EXPECT_EQ(pixel(shot, c.outsideX, c.y), (Color4B{0, 0, 0, 255})) << c.name;
  SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShotTest,
                         ::testing::Values(WindowCase{"as opened", 0, 0, 64, 48, 4, 20, 44},
                                           WindowCase{"twice as wide, three times as high", 128, 144, 128, 96,
                                                      30, 34, 90}));

}  // namespace
