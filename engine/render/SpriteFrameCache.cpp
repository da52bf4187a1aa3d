/*
 * Loads sprite sheets into a map from frame name to frame. A load resolves the path, reads the
 * property list, finds the texture, and has SpriteSheetParser parse and check the frames before
 * the first one is stored, so a bad sheet leaves the map as it was. Sheets loaded with the texture
 * from their own metadata are also remembered by full path, which lets a repeated load return
 * early.
 */
#include "engine/render/SpriteFrameCache.h"

#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteSheetParser.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The folder part of a path, with its trailing '/', or "".
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // For "sheets/ui.plist" this gives "sheets/", so a texture named "ui.png" is looked up as
  // "sheets/ui.png".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

Dictionary* SpriteFrameCache::readSheet(const std::string& plist, std::string& path) {
  path = FileUtils::getInstance().fullPathForFilename(plist);
  if (path.empty()) {
    KOVO_LOG("SpriteFrameCache: sprite sheet '%s' not found", plist.c_str());
    return nullptr;
  }
  Dictionary* sheet = PropertyList::dictionaryFromFile(path);
  if (!sheet) KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s'", path.c_str());
  return sheet;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  std::string path;
  // The resolved path is the key, so two spellings that lead to the same file count as one sheet.
  if (isLoaded(FileUtils::getInstance().fullPathForFilename(plist))) return true;
  Dictionary* sheet = readSheet(plist, path);
  if (!sheet) return false;
  const std::string textureName = SpriteSheetParser::textureFileName(*sheet);
  if (textureName.empty()) {
    KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s': no metadata \"textureFileName\"", path.c_str());
    return false;
  }
  Texture2D* texture = TextureCache::getInstance().addImage(folderOf(path) + textureName);
  if (!texture) {
    KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s': texture '%s' is unusable", path.c_str(),
             textureName.c_str());
    return false;
  }
  if (!addSpriteFramesWithDictionary(*sheet, texture, path)) return false;
  // Recorded only after success, so a sheet that failed can be tried again.
  loadedFiles_.insert(path);
  return true;
}

// Does not consult or update the loaded files: the sheet is parsed on each call, and names already
// present keep their frames.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  std::string path;
  Dictionary* sheet = readSheet(plist, path);
  return sheet && addSpriteFramesWithDictionary(*sheet, texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary& sheet, Texture2D* texture,
                                                     const std::string& fileName) {
  if (!texture) {
    KOVO_LOG("SpriteFrameCache: cannot read sprite sheet '%s': no texture", fileName.c_str());
    return false;
  }
  std::vector<SheetFrame> parsed;
  // Both checks cover the whole sheet before the loop below adds anything.
  if (!SpriteSheetParser::parseFrames(sheet, fileName, parsed) ||
      !SpriteSheetParser::framesFitTexture(parsed, texture->getContentSize(), fileName))
    return false;
  for (const SheetFrame& entry : parsed) {
    SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
    addSpriteFrame(frame, entry.name);
    // Aliases share the same frame object, so looking up either name gives the same pointer.
    for (const std::string& alias : entry.aliases) addSpriteFrame(frame, alias);
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // try_emplace leaves an existing entry untouched, which is what makes the first frame under a
  // name win.
  if (frame) frames_.try_emplace(name, frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 means the map's own RefPtr is the last holder.
  std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  // Forgetting the files as well lets the same sheets be loaded again.
  loadedFiles_.clear();
}

}  // namespace eng
