#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace eng {

// A sprite button whose images are read from files; the selected and
// disabled files may be empty.
class MenuItemImage : public MenuItemSprite {
public:
  // Null (with a log line) when an image cannot be read.
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile = "", Ref* target = nullptr,
                               MenuHandler handler = nullptr);
  bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
                     Ref* target, MenuHandler handler);
};

}  // namespace eng
