#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Dictionary;

// Every sprite frame loaded from sprite sheets, by frame name. A name keeps
// the first frame loaded under it; loading a sheet file a second time does
// nothing. Main thread only.
class SpriteFrameCache {
public:
  static SpriteFrameCache& getInstance();

  // Loads the sheet `plist` (an asset name or full path) with the texture
  // its metadata names, looked up next to the sheet. False, with a log line
  // naming the file, when the sheet, its texture or a frame is unusable;
  // nothing is added then.
  bool addSpriteFramesWithFile(const std::string& plist);
  // The same with a texture chosen by the caller.
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // The frames of an already read sheet; `fileName` names it in log lines.
  bool addSpriteFramesWithDictionary(const Dictionary& sheet, Texture2D* texture, const std::string& fileName);

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when there is no frame of that name.
  SpriteFrame* spriteFrameByName(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames nobody else holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t count() const { return frames_.size(); }

private:
  // The sheet read from `plist`, or null (logged).
  static Dictionary* readSheet(const std::string& plist, std::string& path);
  bool isLoaded(const std::string& path) const { return loadedFiles_.count(path) != 0; }

  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_set<std::string> loadedFiles_;
};

}  // namespace eng
