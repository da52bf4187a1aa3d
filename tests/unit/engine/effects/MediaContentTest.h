#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"

// A test over the media fixtures ("media/..."); every font and texture it
// loads is forgotten again afterwards.
class MediaContentTest : public testing::Test {
protected:
  MediaContentTest() { eng::FileUtils::getInstance().addSearchRoot(KOVO_TEST_CONTENT_DIR); }
  ~MediaContentTest() override {
    eng::AutoreleasePool::getInstance().drain();
    eng::BitmapFont::purgeCachedFonts();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().removeAllSearchRoots();
  }
};
