/*
 * Holds direct children to sprites of one texture and gives them the batch's blend function, both
 * when a sprite is added and when the function changes.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create() { return createWithTexture(nullptr); }

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile) {
  Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
  return texture ? createWithTexture(texture) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
  auto* batch = new SpriteBatchNode();
  batch->init();
  batch->texture_ = texture;
  batch->autorelease();
  return batch;
}

void SpriteBatchNode::setBlendFunc(const BlendFunc& blend) {
  blendFunc_ = blend;
  // Children are stored as plain nodes, hence the cast; sprites deeper in the tree are not
  // reached.
  for (Node* child : getChildren())
    if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBlendFunc(blend);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  // A null child fails the cast too and is refused here.
  if (!sprite || (texture_ && sprite->getTexture() != texture_.get())) {
    KOVO_LOG("SpriteBatchNode: only sprites of texture '%s' can be added",
             texture_ ? texture_->getPath().c_str() : "");
    return;
  }
  // A sprite without a texture leaves the choice open for the next one.
  if (!texture_) texture_ = sprite->getTexture();
  sprite->setBlendFunc(blendFunc_);
  Node::addChild(child, zOrder, tag);
}

}  // namespace eng
