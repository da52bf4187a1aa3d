/*
 * Shows pooled damage numbers that rise and fade on the game layer. createPool fills the pool,
 * showFromPool pops a label and activates it, and tickActive drives it until its time is up and
 * deactivate pushes it back. isActive_ marks the labels on show and guards against a second
 * activation or return.
 */
#include "effects/HealthChangeLabel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "vantu_common/core/GameManager.h"

namespace {

constexpr const char* kFontFile = "unibody8bold.fnt";
constexpr float kRisePerSecond = 6;
constexpr float kSidewaysSpread = 2.5f;
constexpr eng::Color3B kNumberColour{255, 50, 50};

eng::Node* gameLayer() {
  GameManager* gameManager = GameManager::getInstance();
  return gameManager ? gameManager->getGameLayer() : nullptr;
}

}  // namespace

ObjectPool* HealthChangeLabel::createPool(int count) {
  ObjectPool* pool = ObjectPool::create(eng::Array::create());
  for (int i = 0; i < count; ++i) {
    eng::RefPtr<HealthChangeLabel> label = eng::RefPtr<HealthChangeLabel>::adopt(new HealthChangeLabel());
    // The label pushes itself into the pool here, so nothing more is needed to keep it after this
    // reference ends.
    if (!label->initWithPool(pool)) return nullptr;
  }
  return pool;
}

HealthChangeLabel* HealthChangeLabel::showFromPool(ObjectPool* pool, eng::Node* node, int amount) {
  // The layer is checked before the pop; otherwise a label would leave the pool and never be
  // shown.
  if (!pool || !node || !gameLayer()) return nullptr;
  auto* label = dynamic_cast<HealthChangeLabel*>(pool->pop());
  if (!label) return nullptr;
  label->activate(node, amount);
  return label;
}

void HealthChangeLabel::tickActive(ObjectPool* pool, float dt) {
  if (!pool) return;
  pool->forEachActive<HealthChangeLabel>([dt](HealthChangeLabel* label) {
    // tick asserts that the label is active, so the others are skipped.
    if (label->isActive_) label->tick(dt);
  });
}

bool HealthChangeLabel::initWithPool(ObjectPool* pool) {
  if (!initWithString("XX", kFontFile, 0, eng::TextAlignment::Left, eng::Point{})) return false;
  objectPool_ = pool;
  if (pool) pool->push(this);
  const float s = eng::Director::getInstance()->getContentScaleFactor();
  setScale(s * 0.5f);
  // Narrows the digits to three quarters of their height: a content scale of 2 gives scale 1 down
  // and 0.75 across.
  setScaleX(getScaleX() * 0.75f);
  setAnchorPoint(eng::Point{0.5f, 1});
  setAlignment(eng::TextAlignment::Left);
  setColor(kNumberColour);
  setBlendFunc(eng::BlendFunc::additive());
  duration_ = kDefaultDuration;
  return true;
}

void HealthChangeLabel::activate(eng::Node* node, int amount) {
  eng::Node* layer = gameLayer();
  if (isActive_ || !node || !layer) return;
  isActive_ = true;
  timer_ = 0;
  char text[16];
  // Integer division drops the remainder: 125 shows "12" and 9 shows "0".
  std::snprintf(text, sizeof text, "%d", amount / 10);
  setString(text);
  setOpacity(255);
  // A random shift of up to 2.5 either way keeps numbers from quick hits from lying exactly on
  // each other.
  const float sideways = eng::random::minusOneToOne() * kSidewaysSpread;
  const float up = node->getContentSize().height * node->getScaleY();
  setPosition(node->getPosition() + eng::Point{sideways, up});
  layer->addChild(this, kShownZOrder);
}

void HealthChangeLabel::deactivate() {
  if (!isActive_) return;
  // The layer may hold the last reference once the pool is gone.
  eng::RefPtr<HealthChangeLabel> self = this;
  isActive_ = false;
  removeFromParent(false);
  if (objectPool_) objectPool_->push(this);
}

void HealthChangeLabel::tick(float dt) {
  KOVO_ASSERT(isActive_);
  timer_ += dt;
  // A duration of 0 counts as finished, which avoids dividing by it. At 0.5 of 2 seconds f is 0.25
  // and the opacity 191.
  const float f = duration_ > 0 ? std::clamp(timer_ / duration_, 0.0f, 1.0f) : 1.0f;
  setOpacity(static_cast<uint8_t>((1 - f) * 255));
  setPositionY(getPositionY() + kRisePerSecond * dt);
  // Must stay last: once deactivate returns, the label may have been destroyed.
  if (timer_ >= duration_) deactivate();
}

// Only the label's own pool is dropped; after that deactivate just leaves the layer.
void HealthChangeLabel::forgetPool(ObjectPool* pool) {
  if (objectPool_ == pool) objectPool_ = nullptr;
}
