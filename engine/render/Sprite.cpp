/*
 * Builds sprites and keeps the state that decides which part of a texture they draw and where. The
 * factories run an init method on a new sprite, and the init paths that take a texture, file or
 * frame all end in setTextureRect, which writes the region and the content size. draw works out
 * the placement from that state each time through pictureRect, so a new rectangle, frame or flip
 * needs no further update step.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Runs the given init step on a new sprite; a failed step releases the half-built sprite and gives
// the caller null.
template <typename Initialise>
Sprite* makeSprite(Initialise initialise) {
  auto* sprite = new Sprite();
  if (!initialise(*sprite)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Rect wholeTexture(const Texture2D* texture) { return {Point{}, texture->getContentSize()}; }

}  // namespace

Sprite* Sprite::create() {
  return makeSprite([](Sprite& sprite) { return sprite.init(); });
}

Sprite* Sprite::create(const std::string& file) {
  return makeSprite([&](Sprite& sprite) { return sprite.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // The null test must come first, because wholeTexture dereferences the texture.
  return makeSprite([&](Sprite& sprite) { return texture && sprite.initWithTexture(texture, wholeTexture(texture)); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return makeSprite([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return makeSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
  if (!frame) {
    KOVO_LOG("Sprite: no sprite frame named '%s'", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Point{0.5f, 0.5f});
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture || !init()) return false;
  texture_ = texture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  // A frame without a texture is refused before any state changes.
  if (!frame || !frame->getTexture() || !init()) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  return texture && initWithTexture(texture, wholeTexture(texture));
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  setTextureRect(texture ? wholeTexture(texture) : Rect{});
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  // Forgets the previous frame and its offset, so a plain rectangle sits centred in the content.
  frame_ = nullptr;
  frameOffset_ = Point{};
  region_.rect = rect;
  region_.rotated = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  RefPtr<SpriteFrame> keep(frame);  // frame may be the only holder of itself
  texture_ = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  // These two come after setTextureRect, which has just cleared them.
  frame_ = frame;
  frameOffset_ = frame->getOffset();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  if (!frame) return false;
  if (frame == frame_.get()) return true;
  // A different frame object still counts as displayed when texture, rectangle, rotation and
  // offset match; the original size is not compared.
  return frame->getTexture() == texture_.get() && frame->getRect() == region_.rect &&
         frame->isRotated() == region_.rotated && frame->getOffset() == frameOffset_;
}

void Sprite::setFlipX(bool flip) { region_.flipX = flip; }

void Sprite::setFlipY(bool flip) { region_.flipY = flip; }

Rect Sprite::pictureRect() const {
  const Size content = getContentSize();
  const Size picture = region_.rect.size;
  // Centres the picture, then adds the offset. Content 100x80, picture 60x40 and offset (10,-5)
  // give the origin (30,15); flipX then moves x to 100-30-60 = 10, and flipY moves y to 80-15-40 =
  // 25.
  Point origin{(content.width - picture.width) * 0.5f + frameOffset_.x,
               (content.height - picture.height) * 0.5f + frameOffset_.y};
  if (region_.flipX) origin.x = content.width - origin.x - picture.width;
  if (region_.flipY) origin.y = content.height - origin.y - picture.height;
  return {origin, picture};
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer || !texture_) return;
  renderer->drawTexture(texture_.get(), region_, pictureRect(), nodeToWorld, displayedColor(getColor(), displayedOpacity),
                        blendFunc_);
}

}  // namespace eng
