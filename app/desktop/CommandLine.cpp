/*
 * Turns the words of the command line into filled options or one error message. A single table
 * drives it: parse looks each word up there, takes the next word as its value when the row names
 * an argument, and lets the row's function check and store it. Reading stops at the first error,
 * and rules between options are checked only once every word has been read. The usage text is
 * built from the same table, so a new row is parsed and documented together.
 */
#include "app/desktop/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <span>

namespace kovo {

namespace {

using Apply = bool (*)(CommandLineOptions& options, const std::string& value);

// A null argument also tells parse not to take the next word. apply returns false to refuse a
// value, which ends parsing.
struct OptionSpec {
  const char* name;
  const char* argument;  // null for a flag
  const char* help;
  Apply apply;
};

// The whole text must be one decimal number that fits 64 bits. "12x" stops short of the end, "-1"
// and "+1" are not accepted for an unsigned value, and 18446744073709551616 is out of range. A
// refused value leaves field unset.
bool readCount(const std::string& text, std::optional<uint64_t>& field) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return false;
  field = value;
  return true;
}

bool readSeconds(const std::string& text, std::optional<float>& field) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Written as !(value >= 0) because from_chars accepts "nan", and NaN would slip through a test
  // for value < 0.
  if (text.empty() || error != std::errc{} || stop != end || !(value >= 0)) return false;
  field = value;
  return true;
}

// Never refuses. parse depends on that: its "bad value" message appends the row's argument, which
// is null for a flag.
bool setFlag(bool& field) {
  field = true;
  return true;
}

// "WxH", both at least 1.
bool readSize(const std::string& text, int& width, int& height) {
  // The first x splits the text: "960x640" gives x = 3 and the sides "960" and "640". In
  // "960x640x2" the second side stops at its own x, before the end, and is refused.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto readSide = [](const char* begin, const char* end, int& side) {
    auto [stop, error] = std::from_chars(begin, end, side);
    return begin != end && error == std::errc{} && stop == end && side > 0;
  };
  // Both sides are read into locals, so "800x0" fails without changing the width already stored.
  int w = 0, h = 0;
  if (!readSide(text.data(), text.data() + x, w) || !readSide(text.data() + x + 1, text.data() + text.size(), h))
    return false;
  width = w;
  height = h;
  return true;
}

bool readText(const std::string& text, std::string& field) {
  field = text;
  return !text.empty();
}

// The rows' order is the order of the usage text. A repeated option overwrites its earlier value,
// except --assets, which appends another root each time.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, "no window; fixed 1/60 s steps, as fast as possible",
     [](CommandLineOptions& o, const std::string&) { return setFlag(o.headless); }},
    {"--frames", "N", "stop after N frames",
     [](CommandLineOptions& o, const std::string& v) { return readCount(v, o.frames); }},
    {"--seed", "N", "seed the random generator (default: the time)",
     [](CommandLineOptions& o, const std::string& v) { return readCount(v, o.seed); }},
    {"--assets", "DIR", "an asset root searched before the built-in assets (repeatable)",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.assetRoots.emplace_back()); }},
    {"--data-dir", "DIR", "where settings and saved progress live",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.dataDir); }},
    {"--window", "WxH", "window size in pixels (default 960x640)",
     [](CommandLineOptions& o, const std::string& v) { return readSize(v, o.windowWidth, o.windowHeight); }},
    {"--screenshot", "PATH", "save a PNG of the last frame (works headless)",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.screenshotPath); }},
    {"--level", "NAME", "skip the title and start a level (a development aid)",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.level); }},
    {"--continue", nullptr, "skip the title and continue the saved story game (a development aid)",
     [](CommandLineOptions& o, const std::string&) { return setFlag(o.continueGame); }},
    {"--scenario", "FILE", "run a scripted session headless; --frames is its limit (default 36000)",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.scenario); }},
    {"--digest", "FILE", "with --scenario: write a digest of the game for every frame",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.digestFile); }},
    {"--preview", "DOC", "show one layout document; --timeline NAME, --at SECONDS",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.previewDocument); }},
    {"--timeline", "NAME", "with --preview: play this timeline",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.previewTimeline); }},
    {"--at", "SECONDS", "with --timeline: show it frozen this far in",
     [](CommandLineOptions& o, const std::string& v) { return readSeconds(v, o.previewAt); }},
    {"--debug-boxes", nullptr, "outline the fighters' collision boxes and the attacks' hit boxes",
     [](CommandLineOptions& o, const std::string&) { return setFlag(o.debugBoxes); }},
    {"--log", "FILE", "also write the log to FILE",
     [](CommandLineOptions& o, const std::string& v) { return readText(v, o.logFile); }},
    {"--help", nullptr, "show this help",
     [](CommandLineOptions& o, const std::string&) { return setFlag(o.help); }},
};

// Options that only mean something beside another one.
std::string companionError(const CommandLineOptions& o) {
  // This runs after all words are read, so "--at 2 --timeline a --preview b" is as good as the
  // reverse order. The rules chain: --at needs --timeline, which in turn needs --preview.
  if (!o.digestFile.empty() && o.scenario.empty()) return "--digest needs --scenario";
  if (!o.previewTimeline.empty() && o.previewDocument.empty()) return "--timeline needs --preview";
  if (o.previewAt && o.previewTimeline.empty()) return "--at needs --timeline";
  return {};
}

// Names must match in full, so "--seed=5" is unknown while "--seed 5" is found.
const OptionSpec* findOption(const std::string& name) {
  for (const OptionSpec& spec : kOptions)
    if (name == spec.name) return &spec;
  return nullptr;
}

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
  Result result;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const OptionSpec* spec = findOption(name);
    if (!spec) {
      result.error = "unknown option '" + name + "'";
      return result;
    }
    std::string value;
    if (spec->argument) {
      if (i + 1 == args.size()) {
        result.error = name + " needs " + spec->argument;
        return result;
      }
      // Moves past the value: for "--frames 10" at i = 0 it reads word 1, and the loop goes on at
      // 2. The value is taken as it stands, even if it looks like an option.
      value = args[++i];
    }
    if (!spec->apply(result.options, value)) {
      result.error = "bad value '" + value + "' for " + name + " " + spec->argument;
      return result;
    }
  }
  result.error = companionError(result.options);
  return result;
}

CommandLine::Result CommandLine::parse(int argc, const char* const argv[]) {
  std::vector<std::string> args;
  // argc may be 0, and skipping one element of an empty span is undefined, so the program name is
  // dropped only when there is one.
  for (const char* arg : std::span(argv, argc).subspan(argc > 0 ? 1 : 0)) args.emplace_back(arg);
  return parse(args);
}

std::string CommandLine::usage(const std::string& program) {
  std::string text = "usage: " + program + " [options]\n";
  for (const OptionSpec& spec : kOptions) {
    std::string left = std::string(spec.name) + (spec.argument ? std::string(" ") + spec.argument : "");
    char line[256];
    // Help texts line up in column 25: two spaces, 22 padded characters and one more space. A line
    // beyond 255 characters would be cut and lose its newline.
    std::snprintf(line, sizeof line, "  %-22s %s\n", left.c_str(), spec.help);
    text += line;
  }
  return text;
}

}  // namespace kovo
