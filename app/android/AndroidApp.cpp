/*
 * Turns the host's callbacks into calls on the engine and the application. Whether application_
 * holds a value steers nearly everything: the first surface fills it and starts the game, a later
 * one only restores drawing state, and frames, pause and resume do nothing before it is filled.
 * Paths and keys are passed on even before launch.
 */
#include "app/android/AndroidApp.h"

#include "engine/core/NotificationCenter.h"
#include "engine/input/AndroidCodes.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kovo {
namespace {

bool isEngineKey(int keyCode) {
  return keyCode == eng::android::KEYCODE_BACK || keyCode == eng::android::KEYCODE_MENU;
}

}  // namespace

AndroidApp& AndroidApp::getInstance() {
  static AndroidApp instance;
  return instance;
}

void AndroidApp::setPaths(const std::string& assetRoot, const std::string& dataDir) {
  eng::FileUtils& files = eng::FileUtils::getInstance();
  if (!assetRoot.empty()) files.setBuiltinRoot(assetRoot);
  if (!dataDir.empty()) files.setWritablePath(dataDir);
}

void AndroidApp::surfaceCreated(int width, int height) {
  if (isLaunched())
    surfaceRecreated();
  else
    launch(width, height);
}

void AndroidApp::launch(int width, int height) {
  eng::Director* director = eng::Director::getInstance();
  // Surface pixels are the game's points.
  director->setWinSize({static_cast<float>(width), static_cast<float>(height)});
  director->setContentScaleFactor(1);
  // Filling application_ is what makes isLaunched() true. The window size and scale are set first,
  // so start-up code already sees them.
  application_.emplace();
  lastFrame_.reset();
  application_->applicationDidFinishLaunching();
}

void AndroidApp::surfaceRecreated() {
  if (eng::Renderer* renderer = eng::Director::getInstance()->getRenderer()) renderer->releaseDeviceTextures();
  eng::NotificationCenter::getInstance().postNotification(kForegroundNotification);
}

void AndroidApp::renderFrame() {
  if (!isLaunched()) return;
  eng::Director::getInstance()->drawFrame(nextTimeStep());
}

float AndroidApp::nextTimeStep() {
  const auto now = std::chrono::steady_clock::now();
  // A frame drawn 20 ms after the last one steps by 0.02. The steady clock never runs backwards,
  // so changing the device's time cannot give a negative step.
  const double step = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count()
                                 : eng::Director::getInstance()->getAnimationInterval();
  lastFrame_ = now;
  return static_cast<float>(step);
}

void AndroidApp::pause() {
  if (!isLaunched()) return;
  // Fingers down now will never be seen lifting.
  eng::TouchDispatcher::getInstance()->cancelAllTouches();
  application_->applicationDidEnterBackground();
}

void AndroidApp::resume() {
  if (!isLaunched()) return;
  lastFrame_.reset();  // the time spent in the background is not a frame
  application_->applicationWillEnterForeground();
}

bool AndroidApp::keyDown(int keyCode) {
  // The press alone reaches the dispatcher. keyUp dispatches nothing and only gives the host the
  // same answer for the release.
  if (keyCode == eng::android::KEYCODE_BACK) eng::KeypadDispatcher::getInstance()->dispatchBackKey();
  if (keyCode == eng::android::KEYCODE_MENU) eng::KeypadDispatcher::getInstance()->dispatchMenuKey();
  return isEngineKey(keyCode);
}

bool AndroidApp::keyUp(int keyCode) { return isEngineKey(keyCode); }

}  // namespace kovo
