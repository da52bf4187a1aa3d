#pragma once

#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class Dictionary;

// Which space live particles belong to once born:
//   Free      the world: moving the emitter or its ancestors leaves them behind;
//   Relative  the emitter's parent: they move with the parent, not with the emitter;
//   Grouped   the emitter itself: they follow every move of it.
enum class ParticlePositionType { Free, Relative, Grouped };

// A node that emits and draws textured particles described in the common
// property-list particle format. It runs while in a running scene; with
// auto-remove it leaves its parent once stopped and empty.
class ParticleSystem : public Node {
public:
  // Null (with a log line naming the file) when the file cannot be read or is malformed.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithDescription(const ParticleDescription& description);

  bool initWithFile(const std::string& plistFile);
  // `fileName` names the source in log lines; the texture is looked up in its folder.
  bool initWithDictionary(const Dictionary& dictionary, const std::string& fileName);
  bool initWithDescription(const ParticleDescription& description);

  void resetSystem();
  void stopSystem();
  bool isActive() const { return emitter_ && emitter_->isActive(); }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }

  ParticlePositionType getPositionType() const { return positionType_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }

  size_t getParticleCount() const { return emitter_ ? emitter_->getParticleCount() : 0; }
  int getTotalParticles() const { return emitter_ ? static_cast<int>(emitter_->getCapacity()) : 0; }
  const ParticleEmitter* getEmitter() const { return emitter_.get(); }
  // Changes apply to particles born from then on (position variance,
  // colours, speeds...); the pool size and the emission rate stay as made.
  ParticleDescription& getDescription() { return emitter_->getDescription(); }
  Point getPosVar() const { return emitter_->getDescription().sourcePositionVariance; }
  void setPosVar(const Point& variance) { emitter_->getDescription().sourcePositionVariance = variance; }
  float getEmissionRate() const { return emitter_->getEmissionRate(); }
  void setEmissionRate(float perSecond) { emitter_->setEmissionRate(perSecond); }

  Texture2D* getTexture() const { return texture_.get(); }
  // Draws every particle with the whole texture.
  void setTexture(Texture2D* texture);
  // Draws every particle with `rect` of the texture (texture pixels).
  void setTextureWithRect(Texture2D* texture, const Rect& rect);
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

  void update(float dt) override;
  void draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

  // Where the particle at `index` is drawn, in world points.
  Point getParticleWorldPosition(size_t index) const;

protected:
  ParticleSystem() = default;
  ~ParticleSystem() override;

private:
  // Where the emitter stands in the simulation space of its position type.
  Point simulationOrigin() const;
  AffineTransform simulationToLocal(const AffineTransform& nodeToWorld) const;
  // Where a particle is drawn in the emitter's own space.
  static Point localPosition(const Particle& particle, const AffineTransform& simulationToLocal);

  std::unique_ptr<ParticleEmitter> emitter_;
  RefPtr<Texture2D> texture_;
  Rect textureRect_;
  BlendFunc blendFunc_ = BlendFunc::normal();
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  bool autoRemoveOnFinish_ = false;
};

}  // namespace eng
