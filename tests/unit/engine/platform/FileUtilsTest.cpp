/*
 * Checks how asset names resolve against an ordered list of root folders, which names are refused,
 * and how the writable folder is chosen and created. SetUp builds a temporary tree and points the
 * shared FileUtils instance at it. That instance outlives each test, so TearDown clears the roots
 * and the writable path again.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public testing::Test {
protected:
  void SetUp() override {
    // The same names hold different text in each root, so the text read back tells which root
    // supplied the file.
    temp.write("builtin/a.txt", "builtin");
    temp.write("builtin/only.txt", "only");
    temp.write("builtin/sub/deep.txt", "deep");
    temp.write("overlay1/a.txt", "overlay1");
    temp.write("overlay2/a.txt", "overlay2");
    temp.write("overlay2/only.txt", "overlay2 only");
    temp.write("outside/secret.txt", "secret");
    // The first two links lead out of the builtin root and must be refused; the third stays inside
    // it and must resolve.
    fs::create_symlink(temp / "outside/secret.txt", temp / "builtin/escape.txt");
    fs::create_symlink(temp / "outside", temp / "builtin/away");
    fs::create_symlink(temp / "builtin/sub/deep.txt", temp / "builtin/alias.txt");
    files.removeAllSearchRoots();
    files.addSearchRoot(temp / "overlay1");
    files.addSearchRoot(temp / "overlay2");
    files.setBuiltinRoot(temp / "builtin");
    files.setWritablePath(temp / "data");
  }
  void TearDown() override {
    files.removeAllSearchRoots();
    files.setWritablePath("");
  }

  TempFolder temp;
  eng::FileUtils& files = eng::FileUtils::getInstance();
};

TEST_F(FileUtilsTest, OverlayRootsWinInTheOrderAdded) {
  EXPECT_EQ(files.getStringFromFile("a.txt"), "overlay1");
  EXPECT_EQ(files.getStringFromFile("only.txt"), "overlay2 only");
  EXPECT_EQ(files.getStringFromFile("sub/deep.txt"), "deep");
  // The builtin root comes last, so it serves only names that no overlay has.
  EXPECT_EQ(files.getSearchRoots(),
            (std::vector<std::string>{temp / "overlay1", temp / "overlay2", temp / "builtin"}));
}

TEST_F(FileUtilsTest, MissingRootIsReportedAndSkipped) {
  files.removeAllSearchRoots();
  eng::LogCapture log;
  files.addSearchRoot(temp / "typo");
  files.setBuiltinRoot(temp / "builtin");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Asset root '" + (temp / "typo") + "' is not a folder"}));
  EXPECT_EQ(files.getStringFromFile("a.txt"), "builtin");
}

TEST_F(FileUtilsTest, NamesThatStayInsideTheirRootResolve) {
  // All three reach the same file: by stepping back within the root, by redundant separators, and
  // through a link whose target is in the same root.
  for (const char* name : {"sub/../sub/deep.txt", "./sub//deep.txt", "alias.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files.getStringFromFile(name), "deep");
  }
}

TEST_F(FileUtilsTest, NamesThatLeaveTheirRootAreRefusedAndLogged) {
  struct Case {
    std::string name;
    // The name as the log prints it; it differs from the real name only for the NUL byte, which
    // appears as a backslash and a zero.
    std::string shown;
    std::string reason;
  };
  // "../builtin/a.txt" is refused although it would end inside the root again. The NUL case passes
  // its length, 5 + 1 + 4 = 10, because a plain C string would stop at the NUL.
  const Case cases[] = {
      {"../x", "../x", "it leaves the asset root"},
      {"a/../../x", "a/../../x", "it leaves the asset root"},
      {"../builtin/a.txt", "../builtin/a.txt", "it leaves the asset root"},
      {"escape.txt", "escape.txt", "it leaves the asset root"},
      {"away/secret.txt", "away/secret.txt", "it leaves the asset root"},
      {"/etc/passwd", "/etc/passwd", "it is outside the asset roots"},
      {"sub\\deep.txt", "sub\\deep.txt", "it contains a backslash"},
      {std::string("a.txt\0.png", 10), "a.txt\\0.png", "it contains a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    eng::LogCapture log;
    EXPECT_EQ(files.fullPathForFilename(c.name), "");
    // Starts with one byte to show that a refused read empties the caller's buffer.
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(files.getFileData(c.name, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.contains("Refusing asset path '" + c.shown + "': " + c.reason)) << testing::PrintToString(log.lines());
  }
}

TEST_F(FileUtilsTest, AResolvedFullPathIsAcceptedAgain) {
  std::string full = files.fullPathForFilename("sub/deep.txt");
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(full.front(), '/');
  // An absolute path is accepted when it lies within a root, unlike "/etc/passwd" above.
  EXPECT_EQ(files.fullPathForFilename(full), full);
  EXPECT_EQ(files.getStringFromFile(full), "deep");
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAreNotFound) {
  eng::LogCapture log;
  EXPECT_EQ(files.fullPathForFilename("nothing.txt"), "");
  EXPECT_EQ(files.fullPathForFilename("sub"), "");
  EXPECT_EQ(files.fullPathForFilename(""), "");
  EXPECT_FALSE(files.isFileExist("nothing.txt"));
  EXPECT_TRUE(files.isFileExist("only.txt"));
  EXPECT_TRUE(log.lines().empty()) << "probing must stay quiet";
  // Reading, unlike probing, logs a missing file.
  EXPECT_EQ(files.getStringFromFile("nothing.txt"), "");
  EXPECT_TRUE(log.contains("Unable to read file 'nothing.txt': not found in the asset roots"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndItsFilesCanBeRead) {
  std::string data = files.getWritablePath();
  // The path comes back with a slash at its end although it was set without one, so a file name
  // can be appended directly.
  EXPECT_EQ(data, temp / "data/");
  EXPECT_TRUE(fs::is_directory(data));
  temp.write("data/saved.txt", "saved");
  EXPECT_EQ(files.getStringFromFile(data + "saved.txt"), "saved");
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome) {
  // An empty path selects the default folder.
  files.setWritablePath("");
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
  EXPECT_EQ(files.getWritablePath(), temp / "xdg/kovo/");
  EXPECT_TRUE(fs::is_directory(temp / "xdg/kovo"));
  if (previous) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
