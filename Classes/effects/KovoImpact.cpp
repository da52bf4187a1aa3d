/*
 * Shows pooled hit effects made of a particle burst and a rising number. createPool builds the
 * impacts and fills the pool, showFromPool pops one and activates it, and the game tick runs it
 * until deactivate takes it off its parent and pushes it back. isActive_ ties these together:
 * activate needs it false, deactivate needs it true, and tick ignores impacts that are not on
 * show.
 */
#include "effects/KovoImpact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/scene/Director.h"
#include "vantu_common/core/GameManager.h"

namespace {

constexpr const char* kParticleFile = "impact.plist";
constexpr const char* kFontFile = "unibody8bold.fnt";
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kRisePerSecond = 5;
constexpr eng::Color3B kNumberColour{255, 50, 50};

float contentScaleFactor() { return eng::Director::getInstance()->getContentScaleFactor(); }

}  // namespace

ObjectPool* KovoImpact::createPool(int count) {
  ObjectPool* pool = ObjectPool::create(eng::Array::create());
  for (int i = 0; i < count; ++i) {
    eng::RefPtr<KovoImpact> impact = eng::RefPtr<KovoImpact>::adopt(new KovoImpact());
    if (!impact->initWithPool(pool)) return nullptr;
    // Pushed only after a full init, so an impact whose content failed to load never enters the
    // pool.
    pool->push(impact.get());
  }
  return pool;
}

KovoImpact* KovoImpact::showFromPool(ObjectPool* pool, eng::Node* parent, const eng::Rect& rect,
                                     const eng::Point& direction, const std::string& text, bool showParticles) {
  auto* impact = pool ? dynamic_cast<KovoImpact*>(pool->pop()) : nullptr;
  if (impact) impact->activate(parent, rect, direction, text, showParticles);
  return impact;
}

void KovoImpact::deactivateAll(ObjectPool* pool) {
  if (!pool) return;
  pool->forEachActive<KovoImpact>([](KovoImpact* impact) {
    // The check is needed because deactivate asserts on an impact that is not shown.
    if (impact->isActive_) impact->deactivate();
  });
}

bool KovoImpact::initWithPool(ObjectPool* pool) {
  if (!init()) return false;
  pool_ = pool;
  if (!initParticles() || !initLabel()) return false;
  setScale(2);
  isActive_ = false;
  // Connected once for the impact's whole life, in the pool or out of it, which is why tick has to
  // test isActive_.
  if (GameManager* gameManager = GameManager::getInstance())
    gameManager->getGameTickSignal().connect(this, &KovoImpact::tick);
  return true;
}

bool KovoImpact::initParticles() {
  eng::ParticleSystem* particles = eng::ParticleSystem::create(kParticleFile);
  if (!particles) return false;
  const float s = contentScaleFactor();
  if (eng::Texture2D* texture = particles->getTexture()) {
    const eng::Size size = texture->getContentSize();
    // Selects the whole texture, its size multiplied by the content scale: 32 wide at scale 2
    // gives a rect 64 wide.
    particles->setTextureWithRect(texture, eng::Rect{0, 0, size.width * s, size.height * s});
  }
  particles->setPositionType(eng::ParticlePositionType::Relative);
  particles->setPosition(eng::Point{getContentSize().width * 0.5f, getContentSize().height * 0.5f});
  particles->setScale(0.1f);
  addChild(particles);
  particleSystem_ = particles;
  return true;
}

bool KovoImpact::initLabel() {
  eng::LabelBMFont* label = eng::LabelBMFont::create("XX", kFontFile);
  if (!label) return false;
  label->setScale(contentScaleFactor() * 0.25f);
  // With a content scale of 2 the label is 0.5 high and 0.375 wide; the impact's own scale of 2
  // then doubles both.
  label->setScaleX(label->getScaleX() * 0.75f);
  label->setColor(kNumberColour);
  label->setBlendFunc(eng::BlendFunc::additive());
  label->setAnchorPoint(eng::Point{0.5f, 0});
  addChild(label);
  label_ = label;
  return true;
}

void KovoImpact::activate(eng::Node* parent, const eng::Rect& rect, const eng::Point& direction,
                          const std::string& text, bool showParticles) {
  KOVO_ASSERT(!isActive_);
  if (!parent) return;
  parent->addChild(this, kShownZOrder);
  setPosition(eng::Point{rect.getMidX(), rect.getMidY()});
  timer_ = 0;
  particleSystem_->setVisible(showParticles);
  // A reused system still carries the state of its last showing, so it is restarted.
  particleSystem_->resetSystem();
  particleSystem_->setPosVar(eng::Point{rect.size.width, rect.size.height});
  // Turns the direction into degrees with straight up as 0: (0, 1) gives 90 - 90 = 0 and (1, 0)
  // gives -90.
  particleSystem_->setRotation(std::atan2(direction.y, direction.x) * kRadiansToDegrees - 90);
  // Undoes the rise of the previous showing; without it a reused number would start higher each
  // time.
  label_->setPosition(eng::Point{});
  label_->setOpacity(255);
  label_->setString(text);
  isActive_ = true;
}

void KovoImpact::deactivate() {
  KOVO_ASSERT(isActive_);
  // The parent may hold the last reference once the pool is gone.
  eng::RefPtr<KovoImpact> self = this;
  removeFromParent(false);
  // Cleared before the push, so the pool receives an impact that is ready for activate.
  isActive_ = false;
  if (pool_) pool_->push(this);
}

void KovoImpact::tick(float dt) {
  if (!isActive_) return;
  timer_ += dt;
  // Clamped so that a long last frame cannot push the opacity below 0; a duration of 0 counts as
  // finished. At 1 of 2 seconds f is 0.5 and the opacity 127.
  const float f = duration_ > 0 ? std::clamp(timer_ / duration_, 0.0f, 1.0f) : 1.0f;
  label_->setPositionY(label_->getPositionY() + kRisePerSecond * dt);
  label_->setOpacity(static_cast<uint8_t>((1 - f) * 255));
  // Nothing may touch the impact after this call, since it can drop the last reference.
  if (timer_ >= duration_) deactivate();
}

void KovoImpact::forgetPool(ObjectPool* pool) {
  // Clears the unowned pointer so that a later deactivate does not push into a pool that is gone;
  // a different pool is ignored.
  if (pool_ == pool) pool_ = nullptr;
}
