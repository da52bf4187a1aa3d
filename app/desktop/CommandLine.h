#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kovo {

// What the command line asked for.
struct CommandLineOptions {
  bool headless = false;
  std::optional<uint64_t> frames;
  std::optional<uint64_t> seed;
  std::vector<std::string> assetRoots;  // searched in this order, before the built-in assets
  std::string dataDir;
  std::string logFile;
  std::string level;  // started once start-up is done, skipping the title
  bool continueGame = false;  // the saved story game continued once start-up is done
  std::string scenario;  // a scripted session run headless instead of free play
  std::string digestFile;  // per-frame digest of a scenario run
  std::string previewDocument;  // a layout document shown instead of the game
  std::string previewTimeline;  // played in the previewed document
  std::optional<float> previewAt;  // seconds into the timeline, frozen there
  int windowWidth = 960;  // also the size the game sees, headless too
  int windowHeight = 640;
  std::string screenshotPath;  // the last frame is saved here as a PNG
  bool debugBoxes = false;  // fighters outline their collision boxes, attacks their hit boxes
  bool help = false;
};

// Reads the `kovo` options. Each option is one row of a table in the .cpp
// (name, argument, help text, how it fills CommandLineOptions), which also
// produces the usage text.
class CommandLine {
public:
  struct Result {
    CommandLineOptions options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
  };

  // args excludes the program name.
  static Result parse(const std::vector<std::string>& args);
  static Result parse(int argc, const char* const argv[]);
  static std::string usage(const std::string& program);
};

}  // namespace kovo
