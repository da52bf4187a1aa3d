/*
 * Builds the outcome of a scenario run and prints it as text, with the failure between the FAIL
 * line and the summary, then flushes so that the text does not wait in the stream's buffer.
 */
#include "app/desktop/ScenarioResult.h"

namespace kovo {

ScenarioResult ScenarioResult::pass(std::string file, uint64_t frames) {
  return {std::move(file), true, {}, frames};
}

ScenarioResult ScenarioResult::fail(std::string file, std::string failure, uint64_t frames) {
  return {std::move(file), false, std::move(failure), frames};
}

void ScenarioResult::print(std::FILE* out) const {
  const auto frameCount = static_cast<unsigned long long>(frames);
  if (passed) {
    std::fprintf(out, "PASS %s (%llu frames)\n1 passed, 0 failed\n", file.c_str(), frameCount);
  } else {
    std::fprintf(out, "FAIL %s (%llu frames)\n%s\n0 passed, 1 failed\n", file.c_str(), frameCount,
                 failure.c_str());
  }
  std::fflush(out);
}

}  // namespace kovo
