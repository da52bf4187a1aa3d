#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace eng {

// A text drawn in a bitmap font. Its content size is the laid-out text:
// the width limit (or the widest line) by the number of lines times the
// font's line height. Colour and opacity tint every glyph.
class LabelBMFont : public Node {
public:
  // Null (with a log line) when the font or one of its pages cannot be read.
  static LabelBMFont* create(const std::string& text, const std::string& fontFile, float width = 0,
                             TextAlignment alignment = TextAlignment::Left, Point imageOffset = {});
  bool initWithString(const std::string& text, const std::string& fontFile, float width = 0,
                      TextAlignment alignment = TextAlignment::Left, Point imageOffset = {});

  const std::string& getString() const { return text_; }
  virtual void setString(const std::string& text);
  float getWidth() const { return width_; }
  // 0 lifts the width limit.
  void setWidth(float width);
  TextAlignment getAlignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);

  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

  BitmapFont* getFont() const { return font_.get(); }
  const std::string& getFontFile() const { return fontFile_; }
  // The first page's texture (most fonts have only one).
  Texture2D* getTexture() const { return pages_.empty() ? nullptr : pages_.front().get(); }
  const std::vector<RefPtr<Texture2D>>& getPageTextures() const { return pages_; }
  const TextLayout& getLayout() const { return layout_; }

  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
  void relayout();

  std::string text_;
  std::string fontFile_;
  RefPtr<BitmapFont> font_;
  std::vector<RefPtr<Texture2D>> pages_;
  float width_ = 0;
  TextAlignment alignment_ = TextAlignment::Left;
  Point imageOffset_;
  BlendFunc blendFunc_ = BlendFunc::normal();
  TextLayout layout_;
};

}  // namespace eng
