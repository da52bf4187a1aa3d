/*
 * Turns printf-style calls into single lines and sends each to stderr, an optional file and the
 * registered sinks. Formatted text passes through writeLine, which strips final newlines, and then
 * emitLine, which does the output under one mutex. That mutex also guards the sink list, the file
 * handle and the lines read back from a LogCapture. Sinks are held as raw pointers, so each must
 * be removed before it dies.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  // Recursive because openFile calls closeFile while already holding it; a plain mutex would
  // deadlock there.
  std::recursive_mutex mutex;
  std::vector<LogSink*> sinks;
  FILE* file = nullptr;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

void emitLine(const std::string& line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", line.c_str());
    std::fflush(s.file);
  }
  for (LogSink* sink : s.sinks) sink->write(line);
}

}  // namespace

void Log::write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeV(format, args);
  va_end(args);
}

void Log::writeV(const char* format, va_list args) {
  char stackBuffer[1024];
  va_list copy;
  // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
  // the second pass.
  va_copy(copy, args);
  int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
  va_end(copy);
  if (length < 0) return;
  std::string text;
  // length excludes the terminator: 1023 characters still fit, while 1024 need a 1025-byte string
  // that is then trimmed back to 1024.
  if (static_cast<size_t>(length) < sizeof stackBuffer) {
    text.assign(stackBuffer, static_cast<size_t>(length));
  } else {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
  }
  writeLine(text);
}

void Log::writeLine(const std::string& line) {
  // A message may carry its own final newline; the log adds one per line.
  std::string text = line;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  emitLine(text);
}

void Log::addSink(LogSink* sink) {
  std::lock_guard lock(state().mutex);
  state().sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
  std::lock_guard lock(state().mutex);
  auto& sinks = state().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

bool Log::openFile(const std::string& path) {
  std::lock_guard lock(state().mutex);
  // The old file is closed before the new one is tried, so a failed open leaves the log without a
  // file.
  closeFile();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
}

void Log::closeFile() {
  std::lock_guard lock(state().mutex);
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void Log::setEchoToStderr(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

LogCapture::LogCapture() { Log::addSink(this); }
LogCapture::~LogCapture() { Log::removeSink(this); }

// When emitLine calls this the log mutex is already held, the same one the readers below take.
void LogCapture::write(const std::string& line) { lines_.push_back(line); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(state().mutex);
  return lines_;
}

bool LogCapture::contains(const std::string& text) const {
  std::lock_guard lock(state().mutex);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear() {
  std::lock_guard lock(state().mutex);
  lines_.clear();
}

}  // namespace eng
