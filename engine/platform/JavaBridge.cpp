#include "engine/platform/JavaBridge.h"

#include <atomic>

namespace eng {
namespace {

// Set on the thread that loads the library, read on the renderer's thread.
std::atomic<void*> javaVM{nullptr};

}  // namespace

void JavaBridge::setJavaVM(void* vm) { javaVM.store(vm); }

void* JavaBridge::getJavaVM() { return javaVM.load(); }

}  // namespace eng
