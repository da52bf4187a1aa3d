/*
 * Joins a ParticleEmitter to the scene graph. Initialisation goes from file to dictionary to
 * description, and each stage can also be entered directly; the last one creates the emitter that
 * the other methods rely on. On update the emitter is given its origin in the space chosen by the
 * position type. On draw that stored origin is mapped back into node space, the particle's
 * displacement is added, and the result goes through the node's transform as one quad.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Keeps the trailing slash so that a file name can be appended: "fx/fire.plist" gives "fx/", and a
// bare name gives an empty string.
std::string folderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

// Written so that NaN also reads as 0.
// Particles flung this far (or to infinity by extreme content) are not drawn:
// no screen shows them and the rasteriser should never see such numbers.
constexpr float kFarthestDrawn = 1e6f;

// Comparisons with NaN are false, so a NaN centre or size is rejected as well.
bool isDrawable(Point centre, float size) {
  return std::fabs(centre.x) < kFarthestDrawn && std::fabs(centre.y) < kFarthestDrawn && size < kFarthestDrawn;
}

// Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. Values above 1 are capped before the
// cast, and NaN fails the first test and gives 0.
uint8_t channel(float value) { return value > 0 ? static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f + 0.5f) : 0; }

}  // namespace

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  auto* system = new ParticleSystem();
  if (!system->initWithFile(plistFile)) {
    // A system that failed to initialise is released here; a good one is autoreleased, so the
    // caller gets no reference of its own.
    system->release();
    return nullptr;
  }
  system->autorelease();
  return system;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
  auto* system = new ParticleSystem();
  if (!system->initWithDescription(description)) {
    system->release();
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  Dictionary* dictionary = PropertyList::dictionaryFromFile(plistFile);
  if (!dictionary) {
    KOVO_LOG("ParticleSystem: %s: no particle description could be read", plistFile.c_str());
    return false;
  }
  return initWithDictionary(*dictionary, plistFile);
}

bool ParticleSystem::initWithDictionary(const Dictionary& dictionary, const std::string& fileName) {
  ParticleDescription description;
  if (!ParticleDescription::parse(dictionary, fileName, description)) return false;
  if (!initWithDescription(description)) return false;
  // The texture comes last and is optional: failing to load it is logged, but initialisation still
  // succeeds.
  if (!description.textureFileName.empty()) {
    Texture2D* texture = TextureCache::getInstance().addImage(folderOf(fileName) + description.textureFileName);
    if (texture)
      setTexture(texture);
    else
      KOVO_LOG("ParticleSystem: %s: texture \"%s\" cannot be read; particles are drawn untextured", fileName.c_str(),
               description.textureFileName.c_str());
  }
  return true;
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description) {
  if (!Node::init() || description.maxParticles < 1 || description.maxParticles > ParticleDescription::kMaxCapacity)
    return false;
  emitter_ = std::make_unique<ParticleEmitter>(description);
  blendFunc_ = description.blend;
  // The source position moves from the description to the node. With a source of (100, 50) the
  // node stands there and the emitter's copy becomes zero; keeping both would count the offset
  // twice. The emitter must exist before getDescription is called.
  setPosition(description.sourcePosition);
  getDescription().sourcePosition = {};  // the node's position stands for it now
  setAnchorPoint({0.5f, 0.5f});
  scheduleUpdate();
  return true;
}

void ParticleSystem::resetSystem() { emitter_->reset(); }

void ParticleSystem::stopSystem() { emitter_->stop(); }

void ParticleSystem::setTexture(Texture2D* texture) {
  setTextureWithRect(texture, texture ? Rect(Point(), texture->getContentSize()) : Rect());
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
  texture_ = texture;
  textureRect_ = rect;
}

// Gives the node's own origin in world, parent or node space. Must agree with simulationToLocal,
// which maps points from that same space back to the node.
Point ParticleSystem::simulationOrigin() const {
  switch (positionType_) {
    case ParticlePositionType::Free: return convertToWorldSpace(Point());
    case ParticlePositionType::Relative: return getPosition();
    case ParticlePositionType::Grouped: break;
  }
  return {};
}

AffineTransform ParticleSystem::simulationToLocal(const AffineTransform& nodeToWorld) const {
  switch (positionType_) {
    case ParticlePositionType::Free: return nodeToWorld.inverted();
    case ParticlePositionType::Relative: return parentToNodeTransform();
    case ParticlePositionType::Grouped: break;
  }
  return AffineTransform::identity();
}

// Only the birth origin is mapped; the displacement is already in node units. For Free, an
// unrotated node that moved from (100, 0) to (130, 0) maps the origin to (-30, 0), so a
// displacement of (5, 0) is drawn at world (105, 0). The displacement still follows the node's
// current rotation and scale.
Point ParticleSystem::localPosition(const Particle& particle, const AffineTransform& simulationToLocal) {
  return particle.position + simulationToLocal.apply(particle.origin);
}

Point ParticleSystem::getParticleWorldPosition(size_t index) const {
  const AffineTransform nodeToWorld = nodeToWorldTransform();
  return nodeToWorld.apply(localPosition(emitter_->getParticle(index), simulationToLocal(nodeToWorld)));
}

void ParticleSystem::update(float dt) {
  emitter_->update(dt, simulationOrigin());
  // Removal is the last step because it may drop the last reference to this node.
  if (autoRemoveOnFinish_ && emitter_->isFinished() && getParent()) removeFromParent(true);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!renderer || emitter_->getParticleCount() == 0) return;
  const AffineTransform toLocal = simulationToLocal(nodeToWorld);
  Point uv0, uv1(1, 1);
  if (texture_) {
    const Size pixels = texture_->getContentSize();
    // Texture pixels become 0..1 coordinates: a rect from 32 to 64 in a texture 128 wide gives
    // 0.25 to 0.5. Without a texture the full range stays.
    uv0 = {textureRect_.getMinX() / pixels.width, textureRect_.getMinY() / pixels.height};
    uv1 = {textureRect_.getMaxX() / pixels.width, textureRect_.getMaxY() / pixels.height};
  }
  const float opacity = std::clamp(displayedOpacity, 0.0f, 1.0f);
  for (size_t i = 0; i < emitter_->getParticleCount(); ++i) {
    const Particle& p = emitter_->getParticle(i);
    const Point centre = localPosition(p, toLocal);
    if (!isDrawable(centre, p.size)) continue;
    const float half = p.size * 0.5f;
    // Clockwise degrees, like node rotation.
    const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    // Half-edge vectors of the turned square. A rotation of 90 gives across (0, -half) and up
    // (half, 0), so the picture's top points right.
    const Point across = Point(std::cos(radians), std::sin(radians)) * half;
    const Point up(-across.y, across.x);
    const Color4B color{channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a * opacity)};
    auto corner = [&](Point local, Point uv) { return Vertex{nodeToWorld.apply(local), color, uv}; };
    // The upper corners take uv0.y because picture rows run downwards while node space runs up.
    Quad quad{corner(centre - across - up, {uv0.x, uv1.y}), corner(centre + across - up, {uv1.x, uv1.y}),
              corner(centre - across + up, {uv0.x, uv0.y}), corner(centre + across + up, {uv1.x, uv0.y})};
    renderer->drawQuad(texture_.get(), quad, blendFunc_);
  }
}

}  // namespace eng
