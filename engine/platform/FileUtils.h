#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Where the game's files live. Relative asset names are looked up in the
// overlay roots (in the order they were added), then in the built-in assets
// folder; a name that would leave its root is refused. Main thread only.
class FileUtils {
public:
  static FileUtils& getInstance();

  // Whole-file reads beyond this size are refused.
  static constexpr size_t kMaxFileBytes = size_t{256} << 20;

  void addSearchRoot(const std::string& folder);
  void setBuiltinRoot(const std::string& folder);
  void removeAllSearchRoots();
  // Overlay roots first, then the built-in root.
  std::vector<std::string> getSearchRoots() const;

  // The full path of the first root's regular file with this name, or ""
  // when there is none. A full path this class produced (or one inside the
  // writable folder) is accepted and returned as it is.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  bool getFileData(const std::string& name, std::vector<uint8_t>& bytes) const;
  // The whole file as text; "" when it cannot be read.
  std::string getStringFromFile(const std::string& name) const;

  // The data folder for settings and saved progress ("--data-dir").
  void setWritablePath(const std::string& folder);
  // Ends with '/'; the folder is created when missing. Default:
  // $XDG_DATA_HOME/kovo/, else ~/.local/share/kovo/.
  std::string getWritablePath() const;

private:
  std::vector<std::filesystem::path> assetRoots() const;
  std::string resolve(const std::string& name, bool& refused) const;
  std::string resolveFullPath(const std::filesystem::path& path, bool& refused) const;
  std::string resolveRelative(const std::string& name, bool& refused) const;
  std::filesystem::path defaultWritablePath() const;

  std::vector<std::filesystem::path> overlayRoots_;
  std::filesystem::path builtinRoot_;
  std::filesystem::path writablePath_;
};

}  // namespace eng
