/*
 * Keeps settings in memory and saves them to a SQLite table on request. Opening a store checks it
 * and loads every row into values_; the getters then read only that map and convert between types
 * as needed. Setters change the map and note the key in unflushed_, and flush() writes the noted
 * keys in one transaction. A damaged store is renamed out of the way and a fresh one tried once.
 * If no store can be opened, getters and setters still work, but flush() fails once something has
 * changed.
 */
#include "engine/platform/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <strings.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

// The companion files SQLite keeps beside a store; they travel with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement and finalizes it at the end of the scope. Copying is disabled
// because two owners would finalize the same statement twice. Check prepareResult() before
// stepping.
class Statement {
public:
  Statement(sqlite3* database, const char* sql) { result_ = sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepareResult() const { return result_; }
  sqlite3_stmt* get() const { return statement_; }

private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_OK;
};

// Errors that mean the file is not a sound settings store (as opposed to
// one that is busy, read-only or on a full disk).
bool isDamage(int result) {
  // Extended codes carry the primary code in the low byte: 267 & 0xff = 11, which is
  // SQLITE_CORRUPT.
  int primary = result & 0xff;
  // SQLITE_ERROR counts as damage because an existing settings table without the expected columns
  // makes the SELECT fail with it.
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// The text must be fetched before its byte count, since fetching may convert the value and change
// its length. The count keeps embedded NULs; a NULL column gives "".
std::string textColumn(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The whole text must be a number: "12" gives 12, while "12abc", " 12" and "" give nothing.
// Parsing does not depend on the locale, and a value out of double's range such as "1e400" also
// gives nothing.
std::optional<double> numberFromText(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<double> numberOf(const std::variant<int64_t, double, std::string>& value) {
  if (auto* integer = std::get_if<int64_t>(&value)) return static_cast<double>(*integer);
  if (auto* real = std::get_if<double>(&value)) return *real;
  return numberFromText(std::get<std::string>(value));
}

// Reals written as floats read back as the float's shortest text.
std::string realText(double value) {
  char buffer[64];
  auto asFloat = static_cast<float>(value);
  // A float 0.1 is stored as 0.10000000149011612; it survives the round trip through float, so it
  // prints as "0.1". A double that is not exactly a float keeps its full precision.
  auto result = static_cast<double>(asFloat) == value ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                                                      : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Tries ".corrupt", then ".corrupt.1", ".corrupt.2" and so on, so that stores set aside earlier
// are kept.
std::string freeNameFor(const std::string& path) {
  std::string candidate = path + ".corrupt";
  for (int n = 1; std::filesystem::exists(candidate); ++n) candidate = path + ".corrupt." + std::to_string(n);
  return candidate;
}

}  // namespace

Settings& Settings::getInstance() {
  static auto* instance = new Settings();
  // opened_ is set even when opening fails and close() does not reset it, so the default store is
  // not tried again on each call. An earlier open() with another path is respected too.
  if (!instance->opened_) instance->open(FileUtils::getInstance().getWritablePath() + kFileName);
  return *instance;
}

Settings::~Settings() { close(); }

bool Settings::open(const std::string& path) {
  // Saves and closes the previous store first, while path_ still names it for any log line.
  close();
  opened_ = true;
  path_ = path;
  std::string problem;
  OpenResult result = openStore(problem);
  // Only damage leads to a new file. A store that is busy or cannot be accessed stays where it is,
  // since its contents may be fine. A second damaged result is not retried.
  if (result == OpenResult::kDamaged) {
    setAside(problem);
    result = openStore(problem);
  }
  if (result != OpenResult::kOpened) {
    KOVO_LOG("Unable to open settings store '%s': %s; settings are kept in memory only", path_.c_str(),
             problem.c_str());
  }
  return result == OpenResult::kOpened;
}

void Settings::close() {
  // With no database, pending changes are dropped without the log line flush() would write.
  if (database_) flush();
  closeDatabase();
  values_.clear();
  unflushed_.clear();
}

void Settings::closeDatabase() {
  // The _v2 form also closes while a statement is still being finalized.
  sqlite3_close_v2(database_);
  database_ = nullptr;
}

Settings::OpenResult Settings::openStore(std::string& problem) {
  auto fail = [&](int result) {
    // The message belongs to the connection, so it is copied before closing. A null handle means
    // SQLite could not even allocate a connection, and the code's general text is used.
    problem = database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(result);
    closeDatabase();
    return isDamage(result) ? OpenResult::kDamaged : OpenResult::kFailed;
  };
  int result = sqlite3_open_v2(path_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) return fail(result);
  sqlite3_extended_result_codes(database_, 1);
  // In milliseconds: a lock held by another connection is waited for up to five seconds before the
  // call reports busy.
  sqlite3_busy_timeout(database_, 5000);
  // Opening alone does not read the file, so content that is not a database first shows up here.
  // FULL makes each commit in WAL mode sync the log to disk.
  result = sqlite3_exec(database_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return fail(result);
  {
    Statement check(database_, "PRAGMA quick_check");
    if (check.prepareResult() != SQLITE_OK) return fail(check.prepareResult());
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return fail(result);
    std::string verdict = textColumn(check.get(), 0);
    // A sound database yields the single row "ok"; otherwise the first row already describes a
    // problem, and it becomes the reason in the log.
    if (verdict != "ok") {
      problem = verdict;
      closeDatabase();
      return OpenResult::kDamaged;
    }
  }
  // The value column has no declared type, so SQLite keeps integers, reals and text as they were
  // bound, and loadValues can tell them apart.
  result = sqlite3_exec(database_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)",
                        nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return fail(result);
  result = loadValues();
  if (result != SQLITE_DONE) return fail(result);
  return OpenResult::kOpened;
}

// SQLITE_DONE when every stored value has been read.
int Settings::loadValues() {
  Statement select(database_, "SELECT key, value FROM settings");
  if (select.prepareResult() != SQLITE_OK) return select.prepareResult();
  int result;
  while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = textColumn(select.get(), 0);
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        values_[key] = static_cast<int64_t>(sqlite3_column_int64(select.get(), 1));
        break;
      case SQLITE_FLOAT:
        values_[key] = sqlite3_column_double(select.get(), 1);
        break;
      // Text and blobs are kept as strings; NULL becomes "".
      default:
        values_[key] = textColumn(select.get(), 1);
        break;
    }
  }
  // A read that breaks off must not leave half the settings behind, because the map stays in use
  // when the store cannot be opened.
  if (result != SQLITE_DONE) values_.clear();
  return result;
}

void Settings::setAside(const std::string& problem) {
  std::string target = freeNameFor(path_);
  std::error_code error;
  std::filesystem::rename(path_, target, error);
  // SQLite finds these files by name, so any left behind would be taken for the new store's own.
  // They get the same new base name to stay matched with the old store.
  for (const char* suffix : kCompanionSuffixes) {
    std::error_code ignored;
    if (std::filesystem::exists(path_ + suffix, ignored)) std::filesystem::rename(path_ + suffix, target + suffix, ignored);
  }
  if (error) {
    KOVO_LOG("Settings store '%s' is damaged (%s) and cannot be set aside: %s", path_.c_str(), problem.c_str(),
             error.message().c_str());
  } else {
    KOVO_LOG("Settings store '%s' is damaged (%s); set aside as '%s'", path_.c_str(), problem.c_str(),
             target.c_str());
  }
}

// Writes all noted keys or none. With nothing to write it succeeds even without an open store.
bool Settings::flush() {
  if (unflushed_.empty()) return true;
  if (!database_) {
    KOVO_LOG("Unable to flush settings to '%s': the store is not open", path_.c_str());
    return false;
  }
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not at the first insert.
  bool written = sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  {
    Statement insert(database_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    written = written && insert.prepareResult() == SQLITE_OK;
    for (auto key = unflushed_.begin(); written && key != unflushed_.end(); ++key) {
      sqlite3_stmt* statement = insert.get();
      sqlite3_bind_text(statement, 1, key->c_str(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
      // The key is always present: set() fills both containers, and close() empties them together.
      const Value& value = values_.at(*key);
      if (auto* integer = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *integer);
      } else if (auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      written = sqlite3_step(statement) == SQLITE_DONE;
      // A statement must be reset before new values can be bound for the next key.
      sqlite3_reset(statement);
    }
  }
  written = written && sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!written) {
    KOVO_LOG("Unable to flush settings to '%s': %s", path_.c_str(), sqlite3_errmsg(database_));
    // Ends the failed transaction so a later flush can begin a new one. unflushed_ still holds its
    // keys for that attempt.
    sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  unflushed_.clear();
  return true;
}

// Returns a pointer into values_, or null when the key is absent. Use it before the map is changed
// again.
const Settings::Value* Settings::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Setting a key several times before a flush costs one write, because flush() looks up the latest
// value.
void Settings::set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  unflushed_.insert(key);
}

// Accepts "true" and "false" in any letter case, then falls back to numbers: "0" is false and
// "0.5" is true. Text that is neither, such as "yes", gives the default.
bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* text = std::get_if<std::string>(value)) {
    if (strcasecmp(text->c_str(), "true") == 0) return true;
    if (strcasecmp(text->c_str(), "false") == 0) return false;
  }
  std::optional<double> number = numberOf(*value);
  return number ? *number != 0 : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
  const Value* value = find(key);
  // Integers skip the conversion to double and are clamped: 3000000000 reads as 2147483647.
  if (auto* integer = value ? std::get_if<int64_t>(value) : nullptr) {
    return static_cast<int>(std::clamp<int64_t>(*integer, INT_MIN, INT_MAX));
  }
  std::optional<double> number = value ? numberOf(*value) : std::nullopt;
  // NaN has to be caught first, since clamping would let it through and converting it to int is
  // undefined.
  if (!number || std::isnan(*number)) return defaultValue;
  // Drops the fraction towards zero, so "-2.7" reads as -2. Clamping comes before the cast, which
  // is undefined for values outside int's range.
  return static_cast<int>(std::clamp(std::trunc(*number), double{INT_MIN}, double{INT_MAX}));
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) const {
  const Value* value = find(key);
  std::optional<double> number = value ? numberOf(*value) : std::nullopt;
  return number.value_or(defaultValue);
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  const Value* value = find(key);
  if (!value) return defaultValue;
  if (auto* integer = std::get_if<int64_t>(value)) return std::to_string(*integer);
  if (auto* real = std::get_if<double>(value)) return realText(*real);
  return std::get<std::string>(*value);
}

// Stored as an integer, so getStringForKey returns "1" or "0" for it, not "true" or "false".
void Settings::setBoolForKey(const std::string& key, bool value) { set(key, int64_t{value ? 1 : 0}); }

void Settings::setIntegerForKey(const std::string& key, int value) { set(key, int64_t{value}); }

// Widening to double is exact, which lets realText recover the float's short form.
void Settings::setFloatForKey(const std::string& key, float value) { set(key, double{value}); }

void Settings::setDoubleForKey(const std::string& key, double value) { set(key, value); }

void Settings::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace eng
