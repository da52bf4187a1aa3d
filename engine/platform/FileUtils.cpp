/*
 * Finds and reads asset files inside a set of root folders. Names go through resolve, which turns
 * down malformed ones and sends the rest to a full-path or a relative lookup; both compare
 * canonical paths so that links and ".." are judged by where they lead. The refused flag travels
 * back up so that getFileData logs a failure once. The writable folder is separate: full paths may
 * point into it, but relative names are not searched there.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// The name as it can be shown in a log line (a NUL would cut it short).
std::string printable(const std::string& name) {
  std::string shown;
  for (char c : name) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  return shown;
}

void logRefusal(const std::string& name, const char* reason) {
  KOVO_LOG("Refusing asset path '%s': %s", printable(name).c_str(), reason);
}

// A root that does not exist yet is kept (it is searched once it does), but
// a mistyped "--assets" folder should not go unnoticed.
void warnUnlessFolder(const std::string& folder) {
  // The error_code overload reports failure without throwing.
  std::error_code error;
  if (!fs::is_directory(folder, error)) KOVO_LOG("Asset root '%s' is not a folder", folder.c_str());
}

// Compares whole components, so "/data/assets2" is not inside "/data/assets". Both paths should be
// canonical, since links and ".." are not resolved here.
bool isInside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the trailing "" of a root ending in '/'
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

// Resolves symlinks and needs the path to exist; an empty result stands for any failure.
fs::path canonicalOrEmpty(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  return error ? fs::path() : canonical;
}

bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Drops "." and empty components and applies ".."; false when a ".." would
// climb above the start.
bool normalizeRelative(const std::string& name, fs::path& normalized) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes the end of the name, so an empty part after a trailing slash is visited and
  // dropped.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part == "..") {
      // "a/../b" gives "b", but "a/../../b" fails at the second ".." because nothing is left to
      // remove.
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  for (const std::string& part : parts) normalized /= part;
  return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

// Roots are searched in the order they were added, so an earlier one hides files of the same name
// in later ones.
void FileUtils::addSearchRoot(const std::string& folder) {
  warnUnlessFolder(folder);
  overlayRoots_.emplace_back(folder);
}

void FileUtils::setBuiltinRoot(const std::string& folder) {
  warnUnlessFolder(folder);
  builtinRoot_ = folder;
}

void FileUtils::removeAllSearchRoots() {
  overlayRoots_.clear();
  builtinRoot_.clear();
}

std::vector<std::string> FileUtils::getSearchRoots() const {
  std::vector<std::string> roots;
  for (const fs::path& root : assetRoots()) roots.push_back(root.string());
  return roots;
}

std::vector<fs::path> FileUtils::assetRoots() const {
  std::vector<fs::path> roots = overlayRoots_;
  // The built-in root comes last, which lets the added roots override its files.
  if (!builtinRoot_.empty()) roots.push_back(builtinRoot_);
  return roots;
}

// An empty result covers both a missing and a refused name; the refusal has been logged by then.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  bool refused = false;
  return resolve(name, refused);
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getFileData(const std::string& name, std::vector<uint8_t>& bytes) const {
  // Cleared at once so that a failed call leaves no old data behind.
  bytes.clear();
  bool refused = false;
  std::string path = resolve(name, refused);
  if (path.empty()) {
    // A refusal was already logged with its reason.
    if (!refused) KOVO_LOG("Unable to read file '%s': not found in the asset roots", printable(name).c_str());
    return false;
  }
  std::error_code error;
  uintmax_t size = fs::file_size(path, error);
  // The size is checked before the buffer is allocated. The name can be logged as it is from here
  // on, since resolve turns down names with a NUL.
  if (error || size > kMaxFileBytes) {
    KOVO_LOG("Unable to read file '%s': %s", name.c_str(), error ? error.message().c_str() : "it is too large");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  // This also fails when the file could not be opened or has become shorter than the size just
  // measured. An empty file reads zero bytes and succeeds.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    KOVO_LOG("Unable to read file '%s': read error", name.c_str());
    bytes.clear();
    return false;
  }
  return true;
}

// An empty string can mean an empty file or a failed read; getFileData tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::vector<uint8_t> bytes;
  if (!getFileData(name, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(const std::string& folder) { writablePath_ = folder; }

std::string FileUtils::getWritablePath() const {
  fs::path folder = writablePath_.empty() ? defaultWritablePath() : writablePath_;
  std::error_code error;
  fs::create_directories(folder, error);
  // A failure is only logged: the path is still returned, and writing to it may then fail.
  if (error) KOVO_LOG("Unable to create data folder '%s': %s", folder.c_str(), error.message().c_str());
  std::string text = folder.string();
  // The closing slash lets callers append a file name directly.
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

fs::path FileUtils::defaultWritablePath() const {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over in favour of the home folder.
  if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "kovo";
  const char* home = std::getenv("HOME");
  // With HOME unset or empty the folder is placed under the current directory.
  return fs::path(home && home[0] ? home : ".") / ".local/share/kovo";
}

std::string FileUtils::resolve(const std::string& name, bool& refused) const {
  refused = false;
  // An empty name counts as not found, without a refusal.
  if (name.empty()) return {};
  if (name.find('\0') != std::string::npos) {
    logRefusal(name, "it contains a NUL byte");
  } else if (name.find('\\') != std::string::npos) {
    logRefusal(name, "it contains a backslash");
  } else if (name.front() == '/') {
    return resolveFullPath(name, refused);
  } else {
    return resolveRelative(name, refused);
  }
  // Only the two malformed cases get here; the lookups return their own result.
  refused = true;
  return {};
}

std::string FileUtils::resolveFullPath(const fs::path& path, bool& refused) const {
  fs::path canonical = canonicalOrEmpty(path);
  if (canonical.empty()) return {};  // missing: not found rather than refused
  std::vector<fs::path> roots = assetRoots();
  // Added for full paths only, so that files under the writable folder can be read back.
  roots.push_back(writablePath_.empty() ? defaultWritablePath() : writablePath_);
  for (const fs::path& root : roots) {
    fs::path canonicalRoot = canonicalOrEmpty(root);
    if (!canonicalRoot.empty() && isInside(canonical, canonicalRoot)) {
      // The caller's spelling is returned, not the canonical one. A folder inside a root counts as
      // not found.
      return isRegularFile(canonical) ? path.string() : std::string();
    }
  }
  logRefusal(path.string(), "it is outside the asset roots");
  refused = true;
  return {};
}

std::string FileUtils::resolveRelative(const std::string& name, bool& refused) const {
  fs::path relative;
  if (!normalizeRelative(name, relative)) {
    logRefusal(name, "it leaves the asset root");
    refused = true;
    return {};
  }
  // Names such as "." or "a/.." reduce to nothing and name no file.
  if (relative.empty()) return {};
  for (const fs::path& root : assetRoots()) {
    fs::path canonicalRoot = canonicalOrEmpty(root);
    if (canonicalRoot.empty()) continue;
    fs::path candidate = canonicalRoot / relative;
    // A folder of that name does not stop the search; the next root is tried.
    if (!isRegularFile(candidate)) continue;
    // A symlink inside the root must not lead out of it.
    if (!isInside(canonicalOrEmpty(candidate), canonicalRoot)) {
      logRefusal(name, "it leaves the asset root");
      // An escaping link ends the search, even if a later root holds a proper file of that name.
      refused = true;
      return {};
    }
    return candidate.string();
  }
  return {};
}

}  // namespace eng
