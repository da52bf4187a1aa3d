/*
 * Gives the layout tests a reader that takes its documents from a map, and a log capture that
 * shows what the reader reports. A test fills documents, calls read and examines the tree before
 * TearDown releases it. Tests that need an assigner or a resolver replace reader through
 * makeReader, since both are passed at creation. ContentLayoutTest adds search roots for art files
 * and afterwards empties the caches that reading fills.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSelectorResolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace layout_test {

// An owner that claims the members of its name table, first matching name
// first, as screens do.
class RecordingOwner : public eng::Ref, public eng::LayoutMemberAssigner {
public:
  // slots_ takes its size from the member, not from the argument that was moved away. This works
  // because names_ is declared first and so initialised first.
  explicit RecordingOwner(std::vector<std::string> names) : names_(std::move(names)), slots_(names_.size()) {}

  // The name is recorded before the search, so refused members appear in offered as well. If a
  // document uses a name twice, the later node replaces the earlier one in the same slot.
  bool assignMember(eng::Ref* owner, const std::string& memberName, eng::Node* node) override {
    offered.push_back(memberName);
    for (size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == memberName) {
        slots_[i] = node;
        return true;
      }
    }
    return false;
  }
  // The index is not checked and must lie within the name table. Null means that no member took
  // the slot.
  eng::Node* slot(size_t index) const { return slots_[index].get(); }

  std::vector<std::string> offered;

private:
  std::vector<std::string> names_;
  std::vector<eng::RefPtr<eng::Node>> slots_;
};

// Documents served from memory.
class LayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The setting is global, so TearDown turns it back on.
    eng::Log::setEchoToStderr(false);
    reader = makeReader(nullptr);
  }

  // A reader over the engine's kinds, reading the in-memory documents.
  eng::RefPtr<eng::LayoutReader> makeReader(eng::LayoutMemberAssigner* assigner,
                                            eng::LayoutSelectorResolver* resolver = nullptr) {
    eng::RefPtr<eng::LayoutReader> made =
        eng::LayoutReader::create(eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary(), assigner, resolver);
    made->setRootContainerSize(eng::Size{480, 320});
    // The map is consulted at the time of the read, so documents may be filled or changed after
    // the reader is made. The file name is set before the lookup and is there for a failed read
    // too.
    made->setDocumentSource([this](const std::string& name, std::string& text, std::string& fileName) {
      fileName = eng::LayoutReader::documentFileName(name);
      auto it = documents.find(name);
      if (it == documents.end()) return false;
      text = it->second;
      return true;
    });
    return made;
  }
  void TearDown() override {
    // The reader is released before the pool is drained, so objects it leaves to the pool go in
    // the same teardown.
    reader = nullptr;
    eng::Director::getInstance()->end();
    eng::AutoreleasePool::getInstance().drain();
    eng::Log::setEchoToStderr(true);
  }

  eng::Node* read(const std::string& name, eng::Ref* owner = nullptr) {
    return reader->readNodeGraph(name, owner);
  }

  // Keyed by the plain document name, as read and "document" properties use it, not by the file
  // name.
  std::map<std::string, std::string> documents;
  eng::RefPtr<eng::LayoutReader> reader;
  eng::LogCapture log;
};

// The same, with the art of tests/content/layout and tests/content/media
// reachable by name.
class ContentLayoutTest : public LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    eng::FileUtils::getInstance().addSearchRoot(KOVO_TEST_CONTENT_DIR "/layout");
    eng::FileUtils::getInstance().addSearchRoot(KOVO_TEST_CONTENT_DIR "/media");
  }
  void TearDown() override {
    // Nodes must go before the caches are emptied, so the base teardown runs first.
    LayoutTest::TearDown();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().removeAllSearchRoots();
  }
};

}  // namespace layout_test
