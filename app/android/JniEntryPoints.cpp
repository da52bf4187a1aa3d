/*
 * Hands each call from the Java renderer class to the application object or to an engine
 * dispatcher, converting nothing but the argument and result types. The VM finds these functions
 * by their exported names, so renaming the Java package, class or a method on one side alone
 * breaks the call at run time. JNI_OnLoad comes before all of them, when the library is loaded.
 */
#include "app/android/JniEntryPoints.h"

#include <cstdint>
#include <string>

#include "app/android/AndroidApp.h"
#include "engine/input/GamepadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"

namespace {

// A Java string as UTF-8; empty for null or when the VM is out of memory.
std::string toString(JNIEnv* env, jstring text) {
  // GetStringUTFChars must not be given null, so a null string ends here as an empty one.
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return {};
  // The characters belong to the VM until they are released, so they are copied first. Any return
  // added after the null check above must release them too.
  std::string copy(chars);
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

eng::TouchDispatcher& touches() { return *eng::TouchDispatcher::getInstance(); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  // The JavaVM pointer serves the whole process, while a JNIEnv is valid only on its own thread,
  // so the VM is the one to keep.
  eng::JavaBridge::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assetRoot,
                                                                        jstring dataDir) {
  // A null argument arrives as empty text, which setPaths takes as "leave this setting alone".
  kovo::AndroidApp::getInstance().setPaths(toString(env, assetRoot), toString(env, dataDir));
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeSetDeviceModel(JNIEnv* env, jclass, jstring model) {
  eng::Platform::setDeviceModel(toString(env, model));
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
  kovo::AndroidApp::getInstance().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeRender(JNIEnv*, jobject) {
  kovo::AndroidApp::getInstance().renderFrame();
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeOnPause(JNIEnv*, jobject) {
  kovo::AndroidApp::getInstance().pause();
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeOnResume(JNIEnv*, jobject) {
  kovo::AndroidApp::getInstance().resume();
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                            jfloat y) {
  touches().touchesBegan(id, {x, y});
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id, jfloat x,
                                                                           jfloat y) {
  touches().touchesMoved(id, {x, y});
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y) {
  touches().touchesEnded(id, {x, y});
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id, jfloat x,
                                                                             jfloat y) {
  touches().touchesCancelled(id, {x, y});
}

JNIEXPORT jboolean JNICALL Java_com_vantu_kovo_KovoRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
  return kovo::AndroidApp::getInstance().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_vantu_kovo_KovoRenderer_nativeKeyUp(JNIEnv*, jobject, jint keyCode) {
  return kovo::AndroidApp::getInstance().keyUp(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeGamepadButton(JNIEnv*, jobject, jint playerIndex,
                                                                             jint keyCode, jboolean pressed,
                                                                             jint deviceHash) {
  // Gamepad calls may come from any thread, so they bypass AndroidApp, which belongs to the
  // renderer thread. Java has no unsigned int: a hash of -1 becomes 4294967295 with the same bits.
  eng::GamepadDispatcher::getInstance()->postButton(playerIndex, keyCode, pressed != JNI_FALSE,
                                                    static_cast<uint32_t>(deviceHash));
}

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeGamepadAxis(JNIEnv*, jobject, jint playerIndex,
                                                                           jint axis, jfloat value, jint deviceHash) {
  // The hash needs the same cast as in the button call, so that one device carries one value in
  // both.
  eng::GamepadDispatcher::getInstance()->postAxis(playerIndex, axis, value, static_cast<uint32_t>(deviceHash));
}

}  // extern "C"
