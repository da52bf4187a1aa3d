#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A parent for many sprites of one texture, drawn with one blend function.
// The renderer already merges consecutive quads of a texture into one call;
// the batch node keeps its children to that texture so they stay merged.
class SpriteBatchNode : public Node {
public:
  // Without a texture: the first sprite added chooses it.
  static SpriteBatchNode* create();
  // Null when the image cannot be read.
  static SpriteBatchNode* create(const std::string& imageFile);
  static SpriteBatchNode* createWithTexture(Texture2D* texture);

  Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* texture) { texture_ = texture; }

  // Applies to every sprite child, present and future.
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend);

  // Takes only sprites of the batch's texture; anything else is logged and
  // left out.
  void addChild(Node* child, int zOrder, int tag) override;
  using Node::addChild;

private:
  RefPtr<Texture2D> texture_;
  BlendFunc blendFunc_ = BlendFunc::normal();
};

}  // namespace eng
