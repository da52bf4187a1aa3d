/*
 * Checks the window size and screenshot options, then the picture that a headless run leaves on
 * disk. The fixture runs DesktopApp for two frames with one plain colour over the whole window and
 * returns the exit status. One test loads the saved file again through SDL_image and reads a
 * pixel; the other gives a path that cannot be written and expects both a failing status and a log
 * line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/desktop/DesktopApp.h"
#include "engine/core/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace kovo {
namespace {

using Args = std::vector<std::string>;

TEST(FrontEndOptions, ReadWindowSizeAndScreenshot) {
  const auto result = CommandLine::parse(Args{"--window", "320x200", "--screenshot", "shot.png"});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.options.windowWidth, 320);
  EXPECT_EQ(result.options.windowHeight, 200);
  EXPECT_EQ(result.options.screenshotPath, "shot.png");

  const CommandLineOptions defaults = CommandLine::parse(Args{}).options;
  EXPECT_EQ(defaults.windowWidth, 960);
  EXPECT_EQ(defaults.windowHeight, 640);
  EXPECT_TRUE(defaults.screenshotPath.empty());

  // A size is two positive whole numbers with a single x between them. "0x200" therefore fails for
  // its zero width, and "320x200x1" for what follows the height.
  for (const char* bad : {"320", "320x", "x200", "0x200", "320x-2", "320x200x1", "axb", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(CommandLine::parse(Args{"--window", bad}).error,
              std::string("bad value '") + bad + "' for --window WxH");
  }
}

// A headless run with a screenshot draws offscreen at the window size.
class ScreenshotRunTest : public ::testing::Test {
protected:
  int runHeadless(const std::string& screenshotPath) {
    CommandLineOptions options;
    options.headless = true;
    options.frames = 2;
    options.windowWidth = 40;
    options.windowHeight = 30;
    options.screenshotPath = screenshotPath;
    DesktopApp app(options);
    app.setFirstScene([] {
      eng::Scene* scene = eng::Scene::create();
      // The layer has the same 40 by 30 size as the window, so the centre pixel is sure to lie
      // inside it.
      scene->addChild(eng::LayerColor::create(eng::Color4B{200, 40, 20, 255}, 40, 30));
      return scene;
    });
    return app.run();
  }

  // Unique per process: the test cases run as separate processes at the same time.
  const std::string path_ =
      (std::filesystem::temp_directory_path() / ("kovo-front-end-shot-" + std::to_string(::getpid()) + ".png")).string();
};

TEST_F(ScreenshotRunTest, SavesTheLastFrame) {
  // Without a leftover file, whatever is loaded below must come from this run.
  std::filesystem::remove(path_);
  ASSERT_EQ(runHeadless(path_), 0);
  SDL_Surface* shot = IMG_Load(path_.c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 40);
  EXPECT_EQ(shot->h, 30);
  // The loader may pick another pixel layout. RGBA32 fixes the bytes in memory as red, green,
  // blue, alpha on either byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  // Row 15, column 20, at 4 bytes a pixel. Rows are stepped by pitch, since SDL may pad them
  // beyond 40 * 4 = 160 bytes.
  const uint8_t* centre = static_cast<const uint8_t*>(rgba->pixels) + 15 * rgba->pitch + 20 * 4;
  EXPECT_EQ(centre[0], 200);
  EXPECT_EQ(centre[1], 40);
  EXPECT_EQ(centre[2], 20);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path_);
}

TEST_F(ScreenshotRunTest, AnUnwritableScreenshotFailsTheRun) {
  // Created before the run, so that it catches the message that names the path.
  eng::LogCapture log;
  EXPECT_EQ(runHeadless("/no-such-folder/shot.png"), 1);
  EXPECT_TRUE(log.contains("/no-such-folder/shot.png"));
}

}  // namespace
}  // namespace kovo
