#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace eng {

// Receives every log line (without its trailing newline).
class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void write(const std::string& line) = 0;
};

// The engine's log: plain printf-style lines, no levels. Lines go to stderr
// (unless muted), to an optional file, and to every registered sink.
// Safe to call from any thread.
class Log {
public:
  static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void writeV(const char* format, va_list args);
  static void writeLine(const std::string& line);

  static void addSink(LogSink* sink);
  static void removeSink(LogSink* sink);
  static bool openFile(const std::string& path);
  static void closeFile();
  static void setEchoToStderr(bool echo);
};

// Records the lines logged during its lifetime (tests, the scenario harness).
class LogCapture : public LogSink {
public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void write(const std::string& line) override;
  std::vector<std::string> lines() const;
  bool contains(const std::string& text) const;
  void clear();

private:
  std::vector<std::string> lines_;
};

}  // namespace eng

// Shorthand used throughout the engine and the game.
#define KOVO_LOG(...) ::eng::Log::write(__VA_ARGS__)
