#pragma once

#include <jni.h>

// What the Java side of the Android application calls. The renderer's
// methods belong to com.vantu.kovo.KovoRenderer (see docs/android.md); each
// passes straight on to AndroidApp or an engine dispatcher.
extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// Static: called by the activity before the surface exists.
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assetRoot,
                                                                        jstring dataDir);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeSetDeviceModel(JNIEnv* env, jclass, jstring model);

JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeRender(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeOnPause(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeOnResume(JNIEnv*, jobject);

// Surface pixels, origin top left.
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                            jfloat y);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id, jfloat x,
                                                                           jfloat y);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x,
                                                                          jfloat y);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id, jfloat x,
                                                                             jfloat y);

// Android key codes; true when the game consumed the key.
JNIEXPORT jboolean JNICALL Java_com_vantu_kovo_KovoRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode);
JNIEXPORT jboolean JNICALL Java_com_vantu_kovo_KovoRenderer_nativeKeyUp(JNIEnv*, jobject, jint keyCode);

// Android key and axis codes; any thread.
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeGamepadButton(JNIEnv*, jobject, jint playerIndex,
                                                                             jint keyCode, jboolean pressed,
                                                                             jint deviceHash);
JNIEXPORT void JNICALL Java_com_vantu_kovo_KovoRenderer_nativeGamepadAxis(JNIEnv*, jobject, jint playerIndex,
                                                                           jint axis, jfloat value, jint deviceHash);

}  // extern "C"
