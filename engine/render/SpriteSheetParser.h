#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class Dictionary;

// One frame as a sprite sheet describes it (see SpriteFrame for the units).
struct SheetFrame {
  std::string name;
  Rect rect;
  bool rotated = false;
  Point offset;
  Size originalSize;
  std::vector<std::string> aliases;
};

// Reads sprite sheets in the common property-list layout: a "frames"
// dictionary of per-frame dictionaries and a "metadata" dictionary naming the
// "textureFileName". Frames written by format 0 ("x", "y", "width", ...),
// formats 1 and 2 ("frame", "offset", "rotated", "sourceColorRect",
// "sourceSize") and format 3 ("textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize", "spriteSize", "aliases") are read.
class SpriteSheetParser {
public:
  // All frames of `sheet`, in file order. A malformed sheet yields false and
  // one log line naming `fileName` and the fault; `frames` is then empty.
  static bool parseFrames(const Dictionary& sheet, const std::string& fileName, std::vector<SheetFrame>& frames);
  // metadata/"textureFileName"; empty when absent.
  static std::string textureFileName(const Dictionary& sheet);
  // False, with a log line naming `fileName`, when a frame reaches outside a
  // texture of `textureSize` pixels.
  static bool framesFitTexture(const std::vector<SheetFrame>& frames, Size textureSize, const std::string& fileName);
};

}  // namespace eng
