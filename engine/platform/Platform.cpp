/*
 * Keeps one process-wide record of platform code and device model, built on first use, which the
 * static setters change and the queries read.
 */
#include "engine/platform/Platform.h"

#include <utility>

namespace eng {
namespace {

struct PlatformState {
  int type = Platform::kAndroid;
  std::string deviceModel = "Desktop";
};

PlatformState& state() {
  static PlatformState s;
  return s;
}

}  // namespace

int Platform::getPlatformType() { return state().type; }

void Platform::setPlatformType(int type) { state().type = type; }

// The console codes ignore the stored type, so setPlatformType(kOUYA) alone does not make
// isPlatformType(kOUYA) true.
bool Platform::isPlatformType(int type) {
  const std::string& model = state().deviceModel;
  switch (type) {
    case kOUYA:
      return model == "OUYA Console";
    case kGameStick:
      return model.find("GameStick") != std::string::npos;
    default:
      return type == state().type;
  }
}

const std::string& Platform::getDeviceModel() { return state().deviceModel; }

void Platform::setDeviceModel(std::string model) { state().deviceModel = std::move(model); }

}  // namespace eng
