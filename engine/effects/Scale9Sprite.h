#pragma once

#include <array>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace eng {

// A picture cut in nine by its cap insets (the centre rectangle, in picture
// pixels from its top-left): stretched to the content size, the corners
// keep their size, the edges stretch along their length and the centre both
// ways. When the content is smaller than two corners, the corners shrink.
class Scale9Sprite : public Node {
public:
  // One of the nine pieces: `source` in picture pixels from the top-left,
  // `destination` in node space (origin bottom-left, y up).
  struct Slice {
    Rect source;
    Rect destination;
  };
  // Empty insets cut the picture in equal thirds.
  static std::array<Slice, 9> computeSlices(const Size& picture, const Rect& capInsets, const Size& content);

  // Null (with a log line) when the image or frame cannot be found.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = {});
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  const Rect& getCapInsets() const { return capInsets_; }
  void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
  // The size it is stretched to: its content size.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
  static Scale9Sprite* createWith(SpriteFrame* frame, const Rect& capInsets);

  RefPtr<SpriteFrame> frame_;
  Rect capInsets_;
  BlendFunc blendFunc_ = BlendFunc::normal();
};

}  // namespace eng
