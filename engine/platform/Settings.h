#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace eng {

// Persistent key-value settings in an SQLite file (write-ahead log, full
// sync). Sets are kept in memory and written by flush() in one transaction:
// once flush() has returned true the values survive any crash, and a crash
// at any other moment leaves the store as of the last flush. A missing
// store starts empty; a damaged one is renamed with a ".corrupt" suffix and
// a fresh one is started.
//
// Values are stored as integers (bool, int), reals (float, double) or text,
// and read as any type:
//   as bool    non-zero numbers are true; text "true"/"false", or a number
//   as int     reals truncate toward zero; out-of-range values clamp
//   as float,
//   as double  the number
//   as string  decimal text (bools as "1"/"0"); reals as their shortest text
// Text that is not wholly a number reads as the caller's default when a
// number is asked for. Main thread only.
class Settings {
public:
  static constexpr const char* kFileName = "settings.sqlite";

  // The game's store, opened on first use from the writable folder. It is
  // never destroyed; the front end calls close() at exit.
  static Settings& getInstance();

  Settings() = default;
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // False when no file could be opened; the values then live in memory.
  bool open(const std::string& path);
  // Flushes, then closes the file.
  void close();
  bool isOpen() const { return database_ != nullptr; }

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Writes every value set since the last flush; false (values kept for the
  // next flush) when they could not be made durable.
  bool flush();

private:
  using Value = std::variant<int64_t, double, std::string>;
  enum class OpenResult { kOpened, kDamaged, kFailed };

  const Value* find(const std::string& key) const;
  void set(const std::string& key, Value value);
  OpenResult openStore(std::string& problem);
  int loadValues();
  void setAside(const std::string& problem);
  void closeDatabase();

  sqlite3* database_ = nullptr;
  bool opened_ = false;
  std::string path_;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> unflushed_;
};

}  // namespace eng
