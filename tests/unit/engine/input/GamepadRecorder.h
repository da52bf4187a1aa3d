/*
 * Keeps gamepad callbacks as text in the order they arrive, so that tests can compare whole
 * sequences with plain strings and clear the list between steps.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/GamepadDelegate.h"

// A gamepad delegate that writes every message as a line of text.
class GamepadRecorder : public eng::GamepadDelegate {
public:
  void gamepadBtn(int type, int code, int deviceId, uint32_t deviceHash) override {
    lines.push_back(format("btn %d %d %d %x", type, code, deviceId, deviceHash));
  }
  void gamepadAxisMoved(int type, float x, float y, int deviceId, uint32_t deviceHash) override {
    lines.push_back(format("axis %d %g %g %d %x", type, x, y, deviceId, deviceHash));
  }

  std::vector<std::string> lines;

private:
  template <typename... Args>
  static std::string format(const char* pattern, Args... args) {
    // snprintf cuts a longer line at 95 characters. Expected strings rely on %g, which writes 1
    // and 0.5 without trailing zeros.
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
  }
};
