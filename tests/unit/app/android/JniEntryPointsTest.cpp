/*
 * Calls the native functions of the Android renderer class directly, in place of the Java side,
 * and checks what they change in the engine's shared objects. The suite sets the paths and then
 * launches the game once with nativeInit; its tests share that running game, so each has to undo
 * its pause and remove its touch and gamepad delegates. Input and lifecycle calls go in through
 * the entry points and are observed through delegates, signals and notifications. The tests
 * outside the fixture need no launched game and work on their own AndroidApp or restore the global
 * they change.
 */
#include "app/android/JniEntryPoints.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/android/AndroidApp.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefPtr.h"
#include "engine/input/AndroidCodes.h"
#include "engine/input/GamepadDelegate.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "vantu_common/core/GameManager.h"

namespace {

// A JNIEnv that knows only strings; a jstring is a pointer to UTF-8 text.
struct FakeJniEnv {
  FakeJniEnv() {
    // In C++ a JNIEnv call is forwarded through its function table, so filling the entries is
    // enough. A null jstring comes back as a null pointer.
    functions.GetStringUTFChars = [](JNIEnv*, jstring text, jboolean*) {
      return reinterpret_cast<const char*>(text);
    };
    // Nothing was copied when the characters were handed out, so there is nothing to free.
    functions.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
    // Points into this same object; a copied FakeJniEnv would still use the table of the original.
    env.functions = &functions;
  }
  // The text is not copied, so it must outlive every use of the jstring.
  static jstring string(const char* text) { return reinterpret_cast<jstring>(const_cast<char*>(text)); }

  // Starts with every entry null. An entry point that uses a JNI function not set in the
  // constructor would call through a null pointer.
  JNINativeInterface_ functions{};
  JNIEnv env{};
};

// Counts what arrives by each route. foregroundNotes counts the notification a later surface
// posts, foregrounds the GameManager signal sent on resume.
struct Listener : eng::Ref {
  int foregroundNotes = 0;
  int backgrounds = 0;
  int foregrounds = 0;
  int backKeys = 0;
  int menuKeys = 0;
  void onComeToForeground() { ++foregroundNotes; }
  void onBackground() { ++backgrounds; }
  void onForeground() { ++foregrounds; }
  void onBackKey() { ++backKeys; }
  void onMenuKey() { ++menuKeys; }
};

// The game is launched once per process, as on a device; each test takes
// it from there and leaves it running, unpaused.
class AndroidEntryPoints : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps the save data of test processes running side by side apart.
    const auto data = std::filesystem::temp_directory_path() / ("kovo-a1-android-" + std::to_string(::getpid()));
    FakeJniEnv jni;
    // Must come before nativeInit, which launches the game and so needs to know where the assets
    // are.
    Java_com_vantu_kovo_KovoRenderer_nativeSetPaths(&jni.env, nullptr, FakeJniEnv::string(KOVO_SOURCE_DIR "/assets"),
                                                    FakeJniEnv::string(data.c_str()));
    Java_com_vantu_kovo_KovoRenderer_nativeInit(nullptr, nullptr, 1280, 720);
  }

  static void TearDownTestSuite() {
    // The director is shut down first and the pool drained after it, so that objects autoreleased
    // up to that point are let go as well.
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::getInstance().drain();
  }

  // gtest builds a new fixture for each test, so the counters start at zero even though the game
  // runs on. adopt takes over the reference that new already holds.
  eng::RefPtr<Listener> listener = eng::RefPtr<Listener>::adopt(new Listener);
};

TEST_F(AndroidEntryPoints, FirstSurfaceLaunchesTheGameInItsSize) {
  eng::Director* director = eng::Director::getInstance();
  EXPECT_TRUE(kovo::AndroidApp::getInstance().isLaunched());
  EXPECT_NE(GameManager::getInstance(), nullptr);
  EXPECT_NE(director->getRunningScene(), nullptr);
  EXPECT_EQ(director->getWinSize().width, 1280);
  EXPECT_EQ(director->getWinSize().height, 720);
  EXPECT_EQ(eng::FileUtils::getInstance().getSearchRoots().back(), KOVO_SOURCE_DIR "/assets");
}

// Android may create a new surface while the game is running, and nativeInit is then called again.
// That must not launch a second game: manager, scene and window size stay the same, and only the
// texture copies on the device are dropped.
TEST_F(AndroidEntryPoints, LaterSurfaceReuploadsTexturesAndPostsForegroundWithoutTouchingTheGame) {
  eng::Director* director = eng::Director::getInstance();
  GameManager* game = GameManager::getInstance();
  eng::Scene* scene = director->getRunningScene();
  eng::NotificationCenter::getInstance().addObserver(listener.get(), &Listener::onComeToForeground,
                                                     kovo::AndroidApp::kForegroundNotification);
  // A software renderer stands in for the surface's, with one texture on the device.
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* target = SDL_CreateSoftwareRenderer(pixels);
  ASSERT_NE(target, nullptr);
  auto renderer = std::make_unique<eng::Renderer>(target, eng::Size{16, 16});
  const uint8_t white[4] = {255, 255, 255, 255};
  eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createWithPixels(white, 1, 1);  // autoreleased
  // Drawing is what puts the texture on the device. Without this frame the count would be 0 from
  // the start and the check after nativeInit would prove nothing.
  renderer->beginFrame();
  renderer->drawTexture(texture.get(), {{0, 0, 1, 1}}, {0, 0, 16, 16}, eng::AffineTransform::identity(),
                        {255, 255, 255, 255}, eng::BlendFunc::normal());
  renderer->endFrame();
  ASSERT_EQ(renderer->getUploadedTextureCount(), 1u);
  director->setRenderer(renderer.get());

  Java_com_vantu_kovo_KovoRenderer_nativeInit(nullptr, nullptr, 800, 480);

  // The director holds a plain pointer to a renderer owned by this test, so it is detached before
  // the renderer goes away.
  director->setRenderer(nullptr);
  EXPECT_EQ(renderer->getUploadedTextureCount(), 0u);
  EXPECT_EQ(listener->foregroundNotes, 1);
  EXPECT_EQ(GameManager::getInstance(), game);
  EXPECT_EQ(director->getRunningScene(), scene);
  // Still the launch width, not the 800 passed with the second surface.
  EXPECT_EQ(director->getWinSize().width, 1280);
  // Torn down in reverse order of building: the engine renderer works on target, and target draws
  // into pixels.
  renderer.reset();
  SDL_DestroyRenderer(target);
  SDL_FreeSurface(pixels);
}

TEST_F(AndroidEntryPoints, EachRenderIsOneFrame) {
  // The counter runs on through the whole process, so only the difference can be checked.
  const uint64_t before = eng::Director::getInstance()->getTotalFrames();
  for (int i = 0; i < 3; ++i) Java_com_vantu_kovo_KovoRenderer_nativeRender(nullptr, nullptr);
  EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), before + 3);
}

TEST_F(AndroidEntryPoints, PauseAndResumeReachTheGameManager) {
  GameManager* game = GameManager::getInstance();
  game->getApplicationDidEnterBackground().connect(listener.get(), &Listener::onBackground);
  game->getApplicationWillEnterForeground().connect(listener.get(), &Listener::onForeground);

  // One call must both pause the director and tell the game manager. Resuming below is part of the
  // test and also leaves the game unpaused for the next one.
  Java_com_vantu_kovo_KovoRenderer_nativeOnPause(nullptr, nullptr);
  EXPECT_TRUE(eng::Director::getInstance()->isPaused());
  EXPECT_EQ(listener->backgrounds, 1);
  EXPECT_EQ(listener->foregrounds, 0);

  Java_com_vantu_kovo_KovoRenderer_nativeOnResume(nullptr, nullptr);
  EXPECT_FALSE(eng::Director::getInstance()->isPaused());
  EXPECT_EQ(listener->foregrounds, 1);
}

TEST_F(AndroidEntryPoints, PauseCancelsTouchesInProgress) {
  struct Finger : eng::TouchDelegate {
    std::vector<std::string> phases;
    eng::Point began;
    bool onTouchBegan(eng::Touch* touch) override {
      began = touch->getLocation();
      phases.push_back("began");
      // Returning true claims the touch; a delegate that declines it would not receive the later
      // phases.
      return true;
    }
    void onTouchMoved(eng::Touch*) override { phases.push_back("moved"); }
    void onTouchCancelled(eng::Touch*) override { phases.push_back("cancelled"); }
  } finger;
  eng::TouchDispatcher::getInstance()->addTargetedDelegate(&finger, -1000, true);

  Java_com_vantu_kovo_KovoRenderer_nativeTouchesBegin(nullptr, nullptr, 5, 100, 20);
  Java_com_vantu_kovo_KovoRenderer_nativeTouchesMove(nullptr, nullptr, 5, 110, 20);
  // The pause ends the touch with a cancel, as the finger may be lifted while the game is in the
  // background.
  Java_com_vantu_kovo_KovoRenderer_nativeOnPause(nullptr, nullptr);
  Java_com_vantu_kovo_KovoRenderer_nativeTouchesEnd(nullptr, nullptr, 5, 110, 20);  // already over
  Java_com_vantu_kovo_KovoRenderer_nativeOnResume(nullptr, nullptr);

  EXPECT_EQ(finger.phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
  EXPECT_EQ(finger.began.x, 100);
  // Converted with the height of the launch surface: 720 - 20 = 700.
  EXPECT_EQ(finger.began.y, 700);  // surface pixels have y down
  // finger lives on this test's stack, so the dispatcher must forget it before it goes out of
  // scope.
  eng::TouchDispatcher::getInstance()->removeDelegate(&finger);
}

TEST_F(AndroidEntryPoints, BackAndMenuKeysGoToTheKeypadAndAreConsumed) {
  eng::KeypadDispatcher* keypad = eng::KeypadDispatcher::getInstance();
  keypad->getBackKeySignal().connect(listener.get(), &Listener::onBackKey);
  keypad->getMenuKeySignal().connect(listener.get(), &Listener::onMenuKey);
  struct Case {
    int keyCode;
    int backKeys;
    int menuKeys;
    jboolean consumed;
  };
  // A press and its release together raise one signal, not two, yet both calls report the key as
  // consumed. The gamepad button is not a keypad key: no signal, and JNI_FALSE leaves it to the
  // host.
  for (const Case& c : {Case{eng::android::KEYCODE_BACK, 1, 0, JNI_TRUE},
                        Case{eng::android::KEYCODE_MENU, 0, 1, JNI_TRUE},
                        Case{eng::android::KEYCODE_BUTTON_A, 0, 0, JNI_FALSE}}) {
    SCOPED_TRACE(c.keyCode);
    listener->backKeys = listener->menuKeys = 0;
    EXPECT_EQ(Java_com_vantu_kovo_KovoRenderer_nativeKeyDown(nullptr, nullptr, c.keyCode), c.consumed);
    EXPECT_EQ(Java_com_vantu_kovo_KovoRenderer_nativeKeyUp(nullptr, nullptr, c.keyCode), c.consumed);
    EXPECT_EQ(listener->backKeys, c.backKeys);
    EXPECT_EQ(listener->menuKeys, c.menuKeys);
  }
}

// The pressed flag becomes an Android action code, and a single axis value becomes a pair of
// coordinates for the whole stick.
TEST_F(AndroidEntryPoints, GamepadMessagesReachTheGamepadDispatcher) {
  struct Pad : eng::GamepadDelegate {
    std::vector<int> buttons;  // type, code, player
    std::vector<float> axes;   // type, x, y
    uint32_t hash = 0;
    void gamepadBtn(int type, int code, int deviceId, uint32_t deviceHash) override {
      buttons.insert(buttons.end(), {type, code, deviceId});
      hash = deviceHash;
    }
    void gamepadAxisMoved(int type, float x, float y, int, uint32_t) override {
      axes.insert(axes.end(), {float(type), x, y});
    }
  } pad;
  eng::GamepadDispatcher::getInstance()->addDelegate(&pad);

  Java_com_vantu_kovo_KovoRenderer_nativeGamepadButton(nullptr, nullptr, 1, eng::android::KEYCODE_BUTTON_A, JNI_TRUE,
                                                       -2);
  Java_com_vantu_kovo_KovoRenderer_nativeGamepadAxis(nullptr, nullptr, 1, eng::android::AXIS_Y, 0.5f, -2);

  EXPECT_EQ(pad.buttons, (std::vector<int>{eng::android::ACTION_DOWN, eng::android::KEYCODE_BUTTON_A, 1}));
  EXPECT_EQ(pad.hash, 0xFFFFFFFEu);  // Java's int carries the hash's bits
  // Only the Y axis was moved, to 0.5. The delegate receives the stick under its X axis code, with
  // 0 for the X value that was never sent.
  EXPECT_EQ(pad.axes, (std::vector<float>{float(eng::android::AXIS_X), 0, 0.5f}));
  eng::GamepadDispatcher::getInstance()->removeDelegate(&pad);
}

TEST(AndroidApp, HostCallsBeforeTheFirstSurfaceAreIgnored) {
  // A separate object instead of the shared instance, which may already be launched by the suite
  // above. Pausing and rendering must then leave the shared director untouched.
  kovo::AndroidApp app;
  const uint64_t frames = eng::Director::getInstance()->getTotalFrames();
  app.pause();
  app.renderFrame();
  app.resume();
  EXPECT_FALSE(app.isLaunched());
  EXPECT_FALSE(eng::Director::getInstance()->isPaused());
  EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), frames);
}

TEST(AndroidLibrary, LoadKeepsTheVirtualMachine) {
  // A made-up address that is only stored and compared, never followed.
  JavaVM* vm = reinterpret_cast<JavaVM*>(uintptr_t{0x1000});
  // The returned number tells the Java VM which JNI version the library needs.
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
  EXPECT_EQ(eng::JavaBridge::getJavaVM(), vm);
  // Clears the made-up pointer so that later code in this process does not call through it.
  eng::JavaBridge::setJavaVM(nullptr);
}

TEST(AndroidLibrary, DeviceModelComesFromTheHost) {
  FakeJniEnv jni;
  // The model is global to the process, so it is saved here and put back at the end.
  const std::string before = eng::Platform::getDeviceModel();
  Java_com_vantu_kovo_KovoRenderer_nativeSetDeviceModel(&jni.env, nullptr, FakeJniEnv::string("OUYA Console"));
  EXPECT_TRUE(eng::Platform::isPlatformType(eng::Platform::kOUYA));
  // A null string replaces the earlier model with empty text; it does not keep the old one.
  Java_com_vantu_kovo_KovoRenderer_nativeSetDeviceModel(&jni.env, nullptr, nullptr);
  EXPECT_EQ(eng::Platform::getDeviceModel(), "");
  eng::Platform::setDeviceModel(before);
}

}  // namespace
