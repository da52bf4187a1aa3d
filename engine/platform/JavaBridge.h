#pragma once

namespace eng {

// The engine's link to the Java side of an Android host: the virtual machine
// (a JavaVM*) handed over when the native library is loaded; null on the
// desktop. Kept untyped because jni.h names the struct differently on each
// platform, and the engine builds without JDK headers.
class JavaBridge {
public:
  static void setJavaVM(void* vm);
  static void* getJavaVM();
};

}  // namespace eng
