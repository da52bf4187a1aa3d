/*
 * Draws a string as textured quads, one for each glyph that has an image. Creation loads the font
 * and a texture for every page before it fills the members, then a first relayout computes the
 * glyph quads and the content size. Later changes to text, width or alignment go through relayout
 * again, while draw only reads the stored layout. A new setter that affects the layout must call
 * relayout too, or the old quads stay on screen.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fontFile, float width,
                                 TextAlignment alignment, Point imageOffset) {
  auto* label = new LabelBMFont();
  if (!label->initWithString(text, fontFile, width, alignment, imageOffset)) {
    label->release();
    return nullptr;
  }
  label->autorelease();
  return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fontFile, float width,
                                 TextAlignment alignment, Point imageOffset) {
  if (!Node::init()) return false;
  BitmapFont* font = BitmapFont::fontForFile(fontFile);
  if (!font) return false;
  std::vector<RefPtr<Texture2D>> pages;
  for (size_t page = 0; page < font->getPageFiles().size(); ++page) {
    Texture2D* texture = TextureCache::getInstance().addImage(font->pageAssetName(page));
    if (!texture) {
      KOVO_LOG("LabelBMFont: %s: page image \"%s\" cannot be read", fontFile.c_str(),
               font->getPageFiles()[page].c_str());
      return false;
    }
    pages.emplace_back(texture);
  }
  // Nothing is stored until every page has loaded, so a failed init leaves font_ null and pages_
  // empty.
  font_ = font;
  fontFile_ = fontFile;
  pages_ = std::move(pages);
  text_ = text;
  width_ = width;
  alignment_ = alignment;
  imageOffset_ = imageOffset;
  setAnchorPoint({0.5f, 0.5f});
  relayout();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void LabelBMFont::setWidth(float width) {
  width_ = width;
  relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void LabelBMFont::relayout() {
  // Without a font there is nothing to measure with; a setter called this early only stores its
  // value.
  if (!font_) return;
  layout_.layout(*font_, text_, width_, alignment_);
  setContentSize(layout_.getSize());
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer) return;
  const Color4B color = displayedColor(getColor(), displayedOpacity);
  if (color.a == 0) return;
  for (const PlacedGlyph& glyph : layout_.getGlyphs()) {
    // The offset moves the drawn quads only; the content size does not include it.
    Rect quad(glyph.quad.origin + imageOffset_, glyph.quad.size);
    TextureRegion region{glyph.textureRect};
    renderer->drawTexture(pages_[glyph.page].get(), region, quad, nodeToWorld, color, blendFunc_);
  }
}

}  // namespace eng
