#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kovo {

// How a scenario ended: passed when its file returned; otherwise the error
// (with the scenario's file and line) and the coroutine's traceback.
struct ScenarioResult {
  std::string file;
  bool passed = false;
  std::string failure;  // empty when passed
  uint64_t frames = 0;  // frames the game ran for it

  static ScenarioResult pass(std::string file, uint64_t frames);
  static ScenarioResult fail(std::string file, std::string failure, uint64_t frames);

  int exitStatus() const { return passed ? 0 : 1; }
  // The outcome, then the summary ("1 passed, 0 failed") as the last line.
  void print(std::FILE* out) const;
};

}  // namespace kovo
