#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/KovoDictionary.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

// The shipped assets as the built-in root, the data fixtures over them, and
// a fresh settings store per test.
class DataTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto& files = eng::FileUtils::getInstance();
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    files.addSearchRoot(KOVO_TEST_CONTENT_DIR "/data");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("kovo-data-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    files.setWritablePath(dataFolder_.string());
    eng::Settings::getInstance().open((dataFolder_ / eng::Settings::kFileName).string());
  }

  void TearDown() override {
    eng::Settings::getInstance().close();
    eng::FileUtils::getInstance().removeAllSearchRoots();
    eng::AutoreleasePool::getInstance().drain();
    std::filesystem::remove_all(dataFolder_);
  }

private:
  std::filesystem::path dataFolder_;
};

// A dictionary of string values, as a property list reads them.
inline KovoDictionary* makeDictionary(std::initializer_list<std::pair<const char*, const char*>> entries) {
  auto* dictionary = KovoDictionary::dictionaryWithDictionary(nullptr);
  for (const auto& [key, value] : entries) dictionary->setObject(eng::String::create(value), key);
  return dictionary;
}

// The texts of an array of String, joined with '|'.
inline std::string joined(const eng::Array* array) {
  std::string text;
  for (size_t i = 0; array && i < array->count(); ++i) {
    if (i) text += '|';
    text += array->at<eng::String>(i)->getText();
  }
  return text;
}
