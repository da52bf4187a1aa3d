/*
 * Runs a fighter frame by frame: tick advances the action stack first, and movement, physics,
 * shadow, combo, facing and regeneration then work from the resulting action. Requests go through
 * doAction, which picks an entry of nextActions_ and offers it to the stack; a refused one can be
 * buffered and is retried at the end of tick. A hit dealt comes in through onHitAttack and swaps
 * in combo follow-ups, while a hit taken passes doTakeDamage and may end in a reaction or a fall.
 * The sprite's y includes height_, and setHeight and setBasePosition keep the two in step.
 */
#include "actors/KovoActor.h"

#include <algorithm>
#include <cmath>

#include "actors/KovoActorComponent.h"
#include "core/KovoGameManager.h"
#include "data/KovoActionDesc.h"
#include "data/KovoActorDesc.h"
#include "effects/HealthChangeLabel.h"
#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "progress/SFXManager.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"
#include "vantu_common/debug/DebugDraw.h"

namespace {
constexpr float kEpsilon = 1.0f / 8388608.0f;  // 2^-23
constexpr float kBounceKeepX = 0.25f;
constexpr float kBounceKeepY = 0.3f;

// Kept as a plain pointer with no reference taken, so whoever sets the pool has to keep it alive
// while it is set here.
ObjectPool*& impactsPool() {
  static ObjectPool* pool = nullptr;
  return pool;
}

// Falls back to 1 for a scale of zero or less, because localCollisionBox divides by the result.
float contentScale() {
  const float scale = eng::Director::getInstance()->getContentScaleFactor();
  return scale > 0 ? scale : 1;
}

// The running game's own manager is preferred; the shared one serves when there is no game or it
// has none.
SFXManager* soundEffects() {
  if (KovoGameManager* game = KovoGameManager::getSharedKovoGameManager())
    if (game->getSFXManager()) return game->getSFXManager();
  return SFXManager::sharedSFXManager();
}
}  // namespace

KovoActor* KovoActor::createWithDesc(KovoActorDesc* desc, tCharacterType characterType, unsigned collisionType) {
  auto* actor = new KovoActor();
  // Both types are set before initWithDesc, whose reset looks up speed and health by character
  // type.
  actor->setCharacterType(characterType);
  actor->setCollisionType(collisionType);
  if (!actor->initWithDesc(desc)) {
    // Not autoreleased yet, so the reference from new is given back by hand.
    actor->release();
    return nullptr;
  }
  actor->autorelease();
  return actor;
}

KovoActor* KovoActor::toKovoActor(eng::Node* node) { return dynamic_cast<KovoActor*>(node); }

ObjectPool* KovoActor::getImpactsPool() { return impactsPool(); }

void KovoActor::setImpactsPool(ObjectPool* pool) { impactsPool() = pool; }

KovoActor::KovoActor() = default;

KovoActor::~KovoActor() {
  if (animate_) {
    animate_->unlinkActiveAction();
    // The animation object is reference-counted and may outlive the actor, so its pointer back has
    // to be cleared.
    animate_->setActor(nullptr);
  }
}

bool KovoActor::initWithDesc(KovoActorDesc* desc) {
  if (!eng::Sprite::init()) return false;
  animate_ = eng::makeRef<KovoAnimate>();
  if (!animate_->initWithActor(this)) return false;
  animate_->getActionChangedSignal().connect(this, &KovoActor::onActionChanged);
  animate_->getActionLoopedSignal().connect(this, &KovoActor::onActionLooped);
  if (GameManager* game = GameManager::getInstance()) game->getGameTickSignal().connect(this, &KovoActor::tick);
  hitActorSignal_.connect(this, &KovoActor::onHitActor);
  setAnchorPoint({0.5f, 0.0f});
  healthChangeLabelPool_ = HealthChangeLabel::createPool(kNumHealthChangeLabels);
  if (!healthChangeLabelPool_) return false;
  setDesc(desc);
  // setDesc returns early for a null descriptor, so this call is what gives such an actor its
  // starting state.
  reset();
  return true;
}

void KovoActor::setDesc(KovoActorDesc* desc) {
  desc_ = desc;
  if (!desc) return;
  if (eng::SpriteFrame* frame = desc->getDefaultSpriteFrame()) setDisplayFrame(frame);
  if (getTexture()) getTexture()->setAliasTexParameters();
  initShadow();
  // reset turns the actor to the right, so the facing is saved here and put back afterwards.
  const tFacingDir facing = facingDir_;
  reset();
  setFacingDir(facing);
}

void KovoActor::reset() {
  // A positive scale also undoes the mirroring, which is why the facing can be set to right
  // directly below without setFacingDir.
  setScale(1);
  setOpacity(255);
  setColor(eng::Color3B::white());
  stopAllActions();
  setRotation(0);
  setVisible(true);
  actionQueueLength_ = 0;
  movementInput_ = jumpMovementInput_ = {};
  nextFacingDir_ = facingDir_ = kFacingDir_Right;
  godMode_ = false;
  if (desc_) {
    speed_ = desc_->getSpeed(getCharacterType());
    setHealth(desc_->getHealth(getCharacterType()));
    for (int t = 0; t < kKAT_MAX; ++t) nextActions_[t] = desc_->getStartAction(static_cast<tKovoActionType>(t));
    animate_->reset();
  }
  comboTimer_ = 0;
  inAirVelocity_ = {};
  // Brings an actor reset in mid-air down to its base: from height 40 the sprite moves down by 40.
  setHeight(0);
  shadowStartScale_ = 1;
  updateShadow();
}

void KovoActor::resetAnimation() { animate_->reset(); }

void KovoActor::addToCollisionManager() {
  GameManager* game = GameManager::getInstance();
  if (!game) return;
  if (collisionType_ != 0 && game->getCollisionManager()) {
    if (CollisionList* list = game->getCollisionManager()->getCollisionList(collisionType_)) {
      ActorComponent* component = getActorComponent();
      if (!component) component = KovoActorComponent::create(this);
      if (component) list->addObject(component);
    }
  }
  auto* kovo = dynamic_cast<KovoGameManager*>(game);
  // The actor layer is preferred, with the general game layer as the fallback.
  eng::Node* layer = kovo && kovo->getActorLayer() ? kovo->getActorLayer() : game->getGameLayer();
  if (!layer || getParent() == layer) return;
  // Leaving the old parent may drop the last reference before the new layer takes one.
  eng::RefPtr<KovoActor> keep(this);
  if (getParent()) removeFromParent(false);
  layer->addChild(this);
}

void KovoActor::removeFromCollisionManager() {
  // The collision list may hold the last reference to this actor.
  eng::RefPtr<KovoActor> keep(this);
  GameManager* game = GameManager::getInstance();
  KovoActorComponent* component = getActorComponent();
  if (component && game && game->getCollisionManager()) {
    if (CollisionList* list = game->getCollisionManager()->getCollisionList(collisionType_)) list->removeObject(component);
  }
  if (getParent()) removeFromParent(false);
}

KovoActorComponent* KovoActor::getActorComponent() const {
  return dynamic_cast<KovoActorComponent*>(ActorComponent::fromOwner(this));
}

// --- requests ---

bool KovoActor::doAction(tKovoActionType type, bool queueIfRefused) {
  if (type < kKAT_MIN || type >= kKAT_MAX) return false;
  // Requests already waiting go first, so a new one joins the queue behind them. tickActionQueue
  // passes false for queueIfRefused and so gets past this check. The result is false even though
  // the request was buffered.
  if (actionQueueLength_ > 0 && queueIfRefused) {
    queueAction(type);
    return false;
  }
  const tKovoActionType resolved = airOrGrabVariant(type);
  KovoActionDesc* action = nextActions_[resolved];
  const bool accepted = action && animate_->addActionToStack(action);
  if (action && resolved == kKAT_Jump) setJumpDrift();
  if (!accepted) {
    // Queues the type as requested, not the resolved variant, so a retry chooses again: a light
    // attack buffered in the air may come out as a ground attack after landing.
    if (queueIfRefused) queueAction(type);
    return false;
  }
  onActionAccepted(type, action);
  return true;
}

// The air case is tested before the grab case, so a ground attack requested in the air becomes a
// jump attack even during a grab. A falling actor is left out of it and keeps the plain type
// unless it is grabbing.
tKovoActionType KovoActor::airOrGrabVariant(tKovoActionType type) const {
  const bool groundAttack = type == kKAT_LightAttack || type == kKAT_HeavyAttack || type == kKAT_ForwardAttack;
  if (groundAttack && isInAir() && !isFallingOrFloored()) return kKAT_JumpAttack;
  if (!isActionTypeOf(kKAT_Grab, false)) return type;
  switch (type) {
    case kKAT_LightAttack: return kKAT_GrabLightAttack;
    case kKAT_HeavyAttack: return kKAT_GrabHeavyAttack;
    case kKAT_ForwardAttack: return kKAT_GrabThrowForward;
    case kKAT_BackAttack: return kKAT_GrabThrowBack;
    default: return type;
  }
}

void KovoActor::setJumpDrift() {
  const float x = movementInput_.x;
  // Sideways input is widened to the full drift, keeping its sign: 0.5 gives 1.2 and -0.3 gives
  // -1.2, while input near zero stays as it is. Depth input is dropped for the jump.
  jumpMovementInput_ = {std::fabs(x) > kEpsilon ? std::copysign(kJumpDrift, x) : x, 0};
}

void KovoActor::onActionAccepted(tKovoActionType requested, KovoActionDesc* action) {
  if (requested == kKAT_Stunned) {
    stunnedSignal_.emit(this);
  } else if (requested == kKAT_Grabbed) {
    grabbedSignal_.emit(this);
  } else if (isAttackAction(requested)) {
    attackAction_ = action;
    attackActionHitSomething_ = false;
  }
}

void KovoActor::queueAction(tKovoActionType type) {
  // A full queue keeps the requests it has: they are older and go first.
  if (actionQueueLength_ == kActionQueueSize) return;
  actionQueue_[actionQueueLength_++] = {type, 0};
}

// Ages the requests and closes the gaps in place, then offers only the oldest to doAction. If that
// one is refused it stays in front and holds back the rest until it is accepted or too old. A
// request aged 0.19 is dropped by a step of 0.02, as 0.21 is over the limit of 0.2.
void KovoActor::tickActionQueue(float dt) {
  size_t kept = 0;
  for (size_t i = 0; i < actionQueueLength_; ++i) {
    ActorActionQueueItem item = actionQueue_[i];
    item.age += dt;
    if (item.age <= kActionQueueMaxAge) actionQueue_[kept++] = item;
  }
  actionQueueLength_ = kept;
  if (actionQueueLength_ == 0 || !doAction(actionQueue_[0].type, false)) return;
  std::move(actionQueue_.begin() + 1, actionQueue_.begin() + static_cast<long>(actionQueueLength_), actionQueue_.begin());
  --actionQueueLength_;
}

bool KovoActor::doLightAttack() { return doAction(kKAT_LightAttack, true); }
bool KovoActor::doHeavyAttack() { return doAction(kKAT_HeavyAttack, true); }
bool KovoActor::doForwardAttack() { return doAction(kKAT_ForwardAttack, true); }
bool KovoActor::doReverseAttack() { return doAction(kKAT_BackAttack, true); }
bool KovoActor::doJump() { return doAction(kKAT_Jump, true); }
bool KovoActor::doGroundAttack() { return doAction(kKAT_GroundAttack, true); }

// Goes straight to the stack: no variant is chosen, a refusal is not buffered, and
// onActionAccepted does not run, so attackAction_ keeps its old value.
bool KovoActor::doActionByName(const std::string& name) {
  KovoActionDesc* action = desc_ ? desc_->getActionDesc(name) : nullptr;
  return action && animate_->addActionToStack(action);
}

void KovoActor::delayCurrentAction(float seconds) { animate_->setDelay(seconds); }

void KovoActor::applyForce(const eng::Point& force) {
  eng::Point push = force;
  // A positive x pushes towards the actor's back.
  if (facingDir_ == kFacingDir_Right) push.x = -push.x;
  const float mass = desc_ && desc_->getMass() > 0 ? desc_->getMass() : 1;
  // Replaces the present velocity instead of adding to it. Facing right with mass 2, a force of
  // (10, 20) gives (-5, 10).
  inAirVelocity_ = push / mass;
}

// --- damage ---

bool KovoActor::isDying() const { return !isAlive() && !animate_->isFinished(); }

// Needs the fall to have played out as well as health to be gone, so diedSignal_ can come well
// after killedSignal_.
bool KovoActor::isDead() const { return !isAlive() && animate_->isFloored() && animate_->isFinished(); }

bool KovoActor::canTakeDamage() const { return isAlive() && !isDying() && !isDead() && animate_->canTakeDamage(); }

// A share from 0 to 1: health of 150 out of 100 still reads 1, and without a descriptor or a
// positive maximum it reads 0.
float KovoActor::getHealthValue() const {
  const float maximum = desc_ ? desc_->getHealth(getCharacterType()) : 0;
  if (maximum <= 0) return 0;
  return std::clamp(health_ / maximum, 0.0f, 1.0f);
}

// Stores the value unclamped, so 30 damage at health 10 leaves -20; isAlive and getHealthValue
// both treat that as no health.
void KovoActor::setHealth(float health) {
  if (health == health_) return;
  health_ = health;
  healthChangedSignal_.emit(getHealthValue());
}

// Returns whether the hit counted, which is also true in god mode, where the label and the
// reaction still appear but health stays. `force` skips canTakeDamage, but not the check for being
// alive.
bool KovoActor::doTakeDamage(float damage, const eng::Point& /*hitPoint*/, const eng::Point& direction,
                             tKovoAttackType attackType, bool force) {
  if (!canTakeDamage() && !force) return false;
  if (!isAlive() || !desc_) return false;
  if (!godMode_) setHealth(health_ - damage);
  showHealthChange(damage);
  // Reached once per death, since a later hit on an actor without health returns above.
  if (!isAlive()) {
    killedSignal_.emit(this);
    stopSFX();
    if (!desc_->getDieSFX().empty())
      if (SFXManager* sfx = soundEffects()) sfx->playSFX(desc_->getDieSFX());
  }
  // A throw only costs health here: neither the hit reaction nor the knockdown runs, even when it
  // kills.
  if (attackType == kAttackType_Throw) return true;
  const bool knockOut = attackType == kAttackType_KO && desc_->getCanFallOver();
  // The order matters: reactToHit starts actions, so it is called only for a living actor that the
  // hit does not already knock out. A killed actor goes straight to knockDown.
  if (isAlive() && !knockOut && !reactToHit(attackType)) return true;
  knockDown(direction);
  return true;
}

// The hit reaction of a standing, stunned, grabbed or floored actor; true
// when the hit knocks it down instead.
bool KovoActor::reactToHit(tKovoAttackType attackType) {
  bool reacted = false;
  if (isActionTypeOf(kKAT_Stunned, false)) {
    // A second stun on an actor that is already stunned knocks it down.
    if (attackType == kAttackType_Stun) return true;
  } else if (isActionTypeOf(kKAT_Grabbed, true)) {
    reacted = doAction(kKAT_GrabbedImpact, false);
  } else if (animate_->isFloored()) {
    doAction(kKAT_FlooredTakeDamage, false);
    reacted = true;
  }
  // Read after the reactions above, because they may have changed the active action.
  const KovoActionDesc* active = getAction();
  if (!active || active->getIsUnstoppable()) return false;
  if (!reacted && attackType == kAttackType_Stun) reacted = doAction(kKAT_Stunned, false);
  if (!reacted) doAction(kKAT_TakeDamage, false);
  return false;
}

void KovoActor::knockDown(const eng::Point& direction) {
  if (!getNextAction(kKAT_FallBack)) return;
  // Turns the actor against the blow, so one travelling right (x above 0) leaves it facing left
  // and falling backwards. This happens even when it is already down.
  setFacingDir(direction.x > 0 ? kFacingDir_Left : kFacingDir_Right);
  if (isFallingOrFloored()) return;
  const bool falls = doAction(kKAT_FallBack, false);
  KOVO_ASSERT(falls);
}

// The factor of ten carries one decimal through the integer: 7.25 damage is passed as 72. Damage
// of zero or less shows no label.
void KovoActor::showHealthChange(float damage) {
  // The label shows a tenth of what it is given.
  if (damage > 0 && healthChangeLabelPool_)
    HealthChangeLabel::showFromPool(healthChangeLabelPool_.get(), this, static_cast<int>(damage * 10));
}

void KovoActor::onHitAttack(KovoActionDesc* action, KovoActor* target, const eng::Point& hitPoint, float damage) {
  // Reaches this actor's own onHitActor through the connection made in initWithDesc, as well as
  // outside listeners.
  hitActorSignal_.emit(action, target, hitPoint, damage);
  attackActionHitSomething_ = true;
}

void KovoActor::onHitActor(KovoActionDesc* action, KovoActor* /*target*/, const eng::Point& /*hitPoint*/,
                           float /*damage*/) {
  comboTimer_ = kComboWindow;
  if (!action || !desc_) return;
  for (tKovoActionType type : {kKAT_LightAttack, kKAT_HeavyAttack, kKAT_ForwardAttack, kKAT_BackAttack}) {
    // Each attack button gets its follow-up from the action that hit, or its start action when the
    // combo has none, so an old follow-up does not linger. The changes last until updateCombo sees
    // the window run out.
    KovoActionDesc* next = action->getNextInCombo(type);
    nextActions_[type] = next ? next : desc_->getStartAction(type);
  }
}

void KovoActor::onMissedAttack(KovoActionDesc* /*action*/) {}

// --- queries ---

KovoActionDesc* KovoActor::getAction() const {
  const ActionStackItem* active = animate_->getActiveStackItem();
  return active ? active->getAction() : nullptr;
}

KovoActionDesc* KovoActor::getNextAction(tKovoActionType type) const {
  return type >= kKAT_MIN && type < kKAT_MAX ? nextActions_[type] : nullptr;
}

bool KovoActor::isInAir() const { return height_ > kEpsilon; }
bool KovoActor::isFalling() const { return animate_->isFalling(); }
bool KovoActor::isFallingOrFloored() const { return animate_->isFallingOrFloored(); }
bool KovoActor::isGettingUp() const { return animate_->isActionTypeOf(kKAT_StandUp, false); }
bool KovoActor::isStanding() const { return !isFallingOrFloored() && !isGettingUp(); }

bool KovoActor::isActionTypeOf(tKovoActionType type, bool searchWholeStack) const {
  return animate_->isActionTypeOf(type, searchWholeStack);
}

eng::Point KovoActor::getBasePosition() const { return getPosition() - eng::Point{0, height_}; }

void KovoActor::setBasePosition(const eng::Point& position) {
  if (position == getBasePosition()) return;
  // Height is added back on: base (100, 50) at height 20 puts the sprite at (100, 70).
  setPosition(position.x, position.y + height_);
}

bool KovoActor::willAttackHitActor(tKovoActionType type, KovoActor* target) const {
  KovoActionDesc* action = getNextAction(type);
  return action && action->willAttackHitActor(const_cast<KovoActor*>(this), target);
}

// Centred across the sprite with its lower edge at the feet. A bounds width of 80 at content scale
// 2 is 40 points, and in a sprite 100 wide the box starts at x 30. Without an active action the
// box has no size.
eng::Rect KovoActor::localCollisionBox() const {
  const ActionStackItem* active = animate_->getActiveStackItem();
  const eng::Size bounds = active ? active->getAction()->getBoundsSize() / contentScale() : eng::Size{};
  return {(getContentSize().width - bounds.width) * 0.5f, 0, bounds.width, bounds.height};
}

eng::Rect KovoActor::getCollisionBounds() const { return localCollisionBox(); }

eng::Rect KovoActor::getCollisionBoundsInWorldSpace() const { return nodeToWorldTransform().apply(localCollisionBox()); }

eng::Rect KovoActor::getCollisionBoundsInParentSpace() const {
  return nodeToParentTransform().apply(localCollisionBox());
}

// A rush attack moves at full input the way the actor faces, whatever the player holds, so a
// movement-scaled action does not end for lack of input.
eng::Point KovoActor::getMovementSpeed() const {
  if (!isActionTypeOf(kKAT_RushAttack, false)) return movementInput_;
  return {facingDir_ == kFacingDir_Right ? 1.0f : -1.0f, 0};
}

// --- the frame ---

void KovoActor::tick(float dt) {
  // The update steps below read desc_ without checking it.
  if (!desc_) return;
  // Signals fired below may release the last outside reference.
  eng::RefPtr<KovoActor> keep(this);
  // Taken before anything moves, so diedSignal_ fires only in the frame where the actor becomes
  // dead.
  const bool wasDead = isDead();
  prevBasePosition_ = getBasePosition();
  animate_->tick(dt);
  updateMovement(dt);
  updatePhysics(dt);
  updateShadow();
  updateCombo(dt);
  updateFacingDir(dt);
  updateHealthRegen(dt);
  // The distance covered in this frame, not per second.
  velocity_ = getBasePosition() - prevBasePosition_;
  if (healthChangeLabelPool_) HealthChangeLabel::tickActive(healthChangeLabelPool_.get(), dt);
  if (!wasDead && isDead()) diedSignal_.emit(this);
  // Runs last, so a buffered request is judged against the state this frame ended in.
  tickActionQueue(dt);
}

void KovoActor::updateMovement(float dt) {
  const KovoActionDesc* active = getAction();
  // kKAT_MAX stands for no action and matches none of the cases below.
  const tKovoActionType type = active ? active->getType() : kKAT_MAX;
  const bool jumping = type == kKAT_Jump || type == kKAT_JumpAttack;
  eng::Point movement;
  if (type == kKAT_Idle || type == kKAT_Walk) {
    movement = movementInput_;
  } else if (jumping) {
    // A jump drifts only once off the floor, using the input fixed at take-off; the live input
    // does not steer it.
    if (isInAir()) movement = jumpMovementInput_;
  } else if (type == kKAT_RushAttack) {
    movement = {facingDir_ == kFacingDir_Right ? 1.0f : -1.0f, 0};
  }
  // Keeps the drift of one jump from leaking into the next.
  if (!jumping) jumpMovementInput_ = {};
  if (movement == eng::Point{}) return;
  setBasePosition(getBasePosition() + movement * (dt * speed_));
}

void KovoActor::updatePhysics(float dt) {
  if (!isInAir() && inAirVelocity_.length() <= kEpsilon) return;
  const float mass = desc_->getMass() > 0 ? desc_->getMass() : 1;
  // Already multiplied by the frame time, so this is a change in velocity: gravity -100 over 0.1
  // seconds with mass 2 gives -5.
  acceleration_ = eng::Point{0, desc_->getGravity() * dt} / mass;
  inAirVelocity_ += acceleration_;
  const bool wasInAir = isInAir();
  setHeight(height_ + inAirVelocity_.y * dt);
  setPositionX(getPositionX() + inAirVelocity_.x * dt);
  KOVO_ASSERT(!std::isnan(getPositionX()));
  KOVO_ASSERT(!std::isnan(getPositionY()));
  if (isInAir()) return;
  // A knocked-down body bounces: landing with (40, -100) it leaves with (10, 30). The velocity
  // left over gets the next tick past the early return, which lifts it off the floor again.
  if (isFallingOrFloored() && inAirVelocity_.y < 0) {
    inAirVelocity_.x *= kBounceKeepX;
    inAirVelocity_.y *= -kBounceKeepY;
  }
  // Sent after the bounce is worked out, so listeners see the new velocity. An actor that was
  // already on the floor does not land again.
  if (wasInAir) landedSignal_.emit();
}

void KovoActor::setHeight(float height) {
  height = std::max(height, 0.0f);
  if (height == height_) return;
  // Moves the sprite by the change in height alone; height_ must still hold the old value here.
  setPositionY(getPositionY() + height - height_);
  height_ = height;
}

void KovoActor::updateCombo(float dt) {
  if (comboTimer_ <= 0) return;
  comboTimer_ -= dt;
  if (comboTimer_ < 0) resetComboActions();
}

// Ends the combo by putting the four attacks back on their start actions.
void KovoActor::resetComboActions() {
  for (tKovoActionType type : {kKAT_LightAttack, kKAT_HeavyAttack, kKAT_ForwardAttack, kKAT_BackAttack})
    nextActions_[type] = desc_->getStartAction(type);
}

void KovoActor::updateFacingDir(float /*dt*/) {
  if (facingDir_ == nextFacingDir_) return;
  // A requested turn waits for idle or walk, so an attack or a jump is not mirrored halfway
  // through.
  if (isActionTypeOf(kKAT_Idle, false) || isActionTypeOf(kKAT_Walk, false)) setFacingDir(nextFacingDir_);
}

void KovoActor::setFacingDir(tFacingDir dir) {
  if (dir == facingDir_) return;
  facingDir_ = dir;
  // Takes the size without its sign, so a scale of 2 becomes -2 facing left and 2 again facing
  // right.
  const float scale = std::fabs(getScaleX());
  setScaleX(dir == kFacingDir_Left ? -scale : scale);
}

void KovoActor::updateHealthRegen(float dt) {
  // The dead do not come back, and health above the maximum is kept.
  const float regen = desc_->getHealthRegen();
  const float maximum = desc_->getHealth(getCharacterType());
  if (!isAlive() || !isStanding() || regen <= 0 || !healthRegenActive_ || health_ >= maximum) return;
  // Stops at the maximum: 99 of 100 with a regeneration of 5 over 0.5 seconds gives 100, not
  // 101.5.
  setHealth(std::min(health_ + regen * dt, maximum));
}

// --- presentation ---

void KovoActor::initShadow() {
  // Created once and kept when setDesc runs again; only the texture is exchanged.
  if (!shadow_) {
    shadow_ = eng::Sprite::create();
    addChild(shadow_.get(), -1);
  }
  if (eng::Texture2D* texture = desc_->getShadowTex()) {
    shadow_->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    shadow_->setTextureRect({0, 0, size.width, size.height});
  }
}

void KovoActor::updateShadow() {
  if (!shadow_) return;
  // The shadow stays on the floor while the actor is in the air.
  shadow_->setPosition(getAnchorPointInPoints() - eng::Point{0, height_});
  const ActionStackItem* active = animate_->getActiveStackItem();
  const float target = active ? active->getAction()->getShadowScale() : shadowStartScale_;
  // Blends from the width held when the pass began to the action's own: from 1 to 0.5, halfway
  // through, gives 0.75.
  shadow_->setScaleX(shadowStartScale_ + animate_->getActionProgress() * (target - shadowStartScale_));
}

void KovoActor::onActionChanged(KovoActionDesc* action) {
  // Starts the new blend from the width now on screen, so the shadow does not jump when the action
  // changes.
  if (shadow_) shadowStartScale_ = shadow_->getScaleX();
  playActionSound(action);
}

void KovoActor::onActionLooped(KovoActionDesc* /*action*/) {
  // Progress starts over with the new pass, so the blend has to start from the present width too.
  if (shadow_) shadowStartScale_ = shadow_->getScaleX();
}

void KovoActor::playActionSound(KovoActionDesc* action) {
  if (!action || action->getSfxName().empty()) return;
  SFXManager* sfx = soundEffects();
  if (!sfx) return;
  // One action sound plays at a time. An action without a sound returns above and leaves the
  // previous one playing.
  if (sfxID_ != 0) stopSFX();
  sfxID_ = sfx->playSFX(action->getSfxName());
}

void KovoActor::stopSFX() {
  if (sfxID_ != 0)
    if (SFXManager* sfx = soundEffects()) sfx->stopSFX(sfxID_);
  // An id of 0 means no sound is held, so a second stop does nothing.
  sfxID_ = 0;
}

void KovoActor::onActionCompleted(KovoActionDesc* action) {
  if (action && action->getType() == kKAT_Grabbed) grabbedFinishedSignal_.emit(this);
}

void KovoActor::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, float displayedOpacity) {
  // The sprite is drawn first so that the debug outline lies on top of it.
  eng::Sprite::draw(renderer, nodeToWorld, displayedOpacity);
  GameManager* game = GameManager::getInstance();
  if (game && game->getShowCollisionBoxes() && animate_)
    DebugDraw::outlineRect(renderer, localCollisionBox(), nodeToWorld, eng::Color4B{0, 255, 0, 255});
}
