#pragma once

#include <array>
#include <cstddef>

#include "actors/FacingDir.h"
#include "actors/KovoAnimate.h"
#include "data/CharacterTypes.h"
#include "data/KovoActionTypes.h"
#include "data/KovoEventTypes.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/render/Sprite.h"
#include "vantu_common/pool/ObjectPool.h"

class KovoActionDesc;
class KovoActorComponent;
class KovoActorDesc;

// A buffered action request.
struct ActorActionQueueItem {
  tKovoActionType type = kKAT_MAX;
  float age = 0;
};

// A fighter: a sprite on the floor plane (x across, y in depth) with a
// height above it kept apart, so the sprite stands at base + (0, height).
// Its action stack plays its actions; the actor turns requests into actions
// (buffered for a moment, with air, grab and combo variants), moves,
// falls under gravity, keeps its facing and shadow, plays action sounds,
// takes damage and dies, and publishes all of it through signals.
//
// Once a level runs a fight allocates nothing: stack items, labels and
// impacts are pooled and the request queue has a fixed size.
class KovoActor : public eng::Sprite {
public:
  static constexpr float kActionQueueMaxAge = 0.2f;
  static constexpr float kComboWindow = 0.5f;
  static constexpr size_t kActionQueueSize = 8;
  static constexpr int kNumHealthChangeLabels = 5;
  static constexpr float kJumpDrift = 1.2f;

  // A fighter of `characterType` joining collision list `collisionType`
  // (0: none), initialised on `desc`; autoreleased, or null.
  static KovoActor* createWithDesc(KovoActorDesc* desc, tCharacterType characterType, unsigned collisionType);
  // The node as an actor, or null when it is not one.
  static KovoActor* toKovoActor(eng::Node* node);
  // Impacts shown by hits come from this pool; the game manager sets it.
  static ObjectPool* getImpactsPool();
  static void setImpactsPool(ObjectPool* pool);

  KovoActor();
  ~KovoActor() override;

  // `desc` may be null (given later with setDesc).
  virtual bool initWithDesc(KovoActorDesc* desc);
  virtual void reset();
  void resetAnimation();
  // Joins the collision list of `collisionType` and the actor layer.
  void addToCollisionManager();
  void removeFromCollisionManager();

  // Requests -------------------------------------------------------------
  bool doAction(tKovoActionType type, bool queueIfRefused);
  virtual bool doLightAttack();
  virtual bool doHeavyAttack();
  virtual bool doForwardAttack();
  virtual bool doReverseAttack();
  bool doJump();
  bool doGroundAttack();
  bool doActionByName(const std::string& name);
  void delayCurrentAction(float seconds);
  void applyForce(const eng::Point& force);

  // Damage ---------------------------------------------------------------
  virtual bool doTakeDamage(float damage, const eng::Point& hitPoint, const eng::Point& direction,
                            tKovoAttackType attackType, bool force);
  virtual void onHitActor(KovoActionDesc* action, KovoActor* target, const eng::Point& hitPoint, float damage);
  bool isAlive() const { return health_ > 0; }
  bool isDying() const;
  bool isDead() const;
  bool canTakeDamage() const;
  float getHealthValue() const;

  // Queries --------------------------------------------------------------
  // The active action; null before the actor has a descriptor.
  KovoActionDesc* getAction() const;
  KovoActionDesc* getNextAction(tKovoActionType type) const;
  bool isInAir() const;
  bool isFalling() const;
  bool isFallingOrFloored() const;
  bool isGettingUp() const;
  bool isStanding() const;
  bool isActionTypeOf(tKovoActionType type, bool searchWholeStack) const;
  virtual eng::Point getBasePosition() const;
  virtual void setBasePosition(const eng::Point& position);
  bool willAttackHitActor(tKovoActionType type, KovoActor* target) const;
  // In points: the actor's own space, the world, the actor's parent.
  eng::Rect getCollisionBounds() const;
  eng::Rect getCollisionBoundsInWorldSpace() const;
  eng::Rect getCollisionBoundsInParentSpace() const;

  // Hooks ----------------------------------------------------------------
  virtual void onHitAttack(KovoActionDesc* action, KovoActor* target, const eng::Point& hitPoint, float damage);
  virtual void onMissedAttack(KovoActionDesc* action);
  virtual void onActionChanged(KovoActionDesc* action);
  virtual void onActionLooped(KovoActionDesc* action);
  virtual eng::Point getMovementSpeed() const;
  // The side whose stats apply; subclasses answer for themselves.
  virtual tCharacterType getCharacterType() const { return characterType_; }
  virtual void onActionCompleted(KovoActionDesc* action);
  virtual void tick(float dt);

  void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, float displayedOpacity) override;
  void stopSFX();

  // Accessors ------------------------------------------------------------
  virtual unsigned getCollisionType() const { return collisionType_; }
  virtual void setCollisionType(unsigned type) { collisionType_ = type; }
  virtual float& getHealth() { return health_; }
  // A change fires the health-changed signal.
  virtual void setHealth(float health);
  virtual float getSpeed() const { return speed_; }
  virtual void setSpeed(float speed) { speed_ = speed; }
  virtual bool getGodMode() const { return godMode_; }
  virtual void setGodMode(bool godMode) { godMode_ = godMode; }
  virtual tFacingDir getFacingDir() const { return facingDir_; }
  // Mirrors the sprite: left makes its horizontal scale negative.
  virtual void setFacingDir(tFacingDir dir);
  virtual tFacingDir getNextFacingDir() const { return nextFacingDir_; }
  virtual void setNextFacingDir(tFacingDir dir) { nextFacingDir_ = dir; }
  virtual const eng::Point& getMovementInput() const { return movementInput_; }
  virtual void setMovementInput(const eng::Point& input) { movementInput_ = input; }
  virtual const eng::Point& getJumpMovementInput() const { return jumpMovementInput_; }
  virtual void setJumpMovementInput(const eng::Point& input) { jumpMovementInput_ = input; }
  virtual KovoActorDesc* getDesc() const { return desc_.get(); }
  // Shows the new character's first frame and resets the actor on it.
  virtual void setDesc(KovoActorDesc* desc);
  virtual KovoAnimate* getAnimate() const { return animate_.get(); }
  virtual void setAnimate(KovoAnimate* animate) { animate_ = animate; }
  virtual float getHeight() const { return height_; }
  // Never below 0; the base position stays where it is.
  virtual void setHeight(float height);
  virtual eng::Sprite* getShadow() const { return shadow_.get(); }
  virtual void setShadow(eng::Sprite* shadow) { shadow_ = shadow; }
  virtual float getShadowStartScale() const { return shadowStartScale_; }
  virtual void setShadowStartScale(float scale) { shadowStartScale_ = scale; }
  virtual const eng::Point& getAcceleration() const { return acceleration_; }
  virtual void setAcceleration(const eng::Point& acceleration) { acceleration_ = acceleration; }
  virtual const eng::Point& getInAirVelocity() const { return inAirVelocity_; }
  virtual void setInAirVelocity(const eng::Point& velocity) { inAirVelocity_ = velocity; }
  virtual const eng::Point& getVelocity() const { return velocity_; }
  virtual void setVelocity(const eng::Point& velocity) { velocity_ = velocity; }
  virtual const eng::Point& getPrevBasePosition() const { return prevBasePosition_; }
  virtual void setPrevBasePosition(const eng::Point& position) { prevBasePosition_ = position; }
  virtual KovoActionDesc* getHeavyAttack() const { return heavyAttack_.get(); }
  virtual void setHeavyAttack(KovoActionDesc* action) { heavyAttack_ = action; }
  virtual float getComboTimer() const { return comboTimer_; }
  virtual void setComboTimer(float seconds) { comboTimer_ = seconds; }
  // Exists while the actor is in the collision manager.
  virtual KovoActorComponent* getActorComponent() const;
  virtual bool getHealthRegenActive() const { return healthRegenActive_; }
  virtual void setHealthRegenActive(bool active) { healthRegenActive_ = active; }
  virtual ObjectPool* getHealthChangeLabelPool() const { return healthChangeLabelPool_.get(); }
  virtual void setHealthChangeLabelPool(ObjectPool* pool) { healthChangeLabelPool_ = pool; }
  virtual unsigned getSfxID() const { return sfxID_; }
  virtual void setSfxID(unsigned id) { sfxID_ = id; }
  virtual KovoActionDesc* getAttackAction() const { return attackAction_; }
  virtual void setAttackAction(KovoActionDesc* action) { attackAction_ = action; }
  virtual bool getAttackActionHitSomething() const { return attackActionHitSomething_; }
  virtual void setAttackActionHitSomething(bool hit) { attackActionHitSomething_ = hit; }
  virtual void setCharacterType(tCharacterType type) { characterType_ = type; }
  size_t getActionQueueLength() const { return actionQueueLength_; }

  virtual eng::Signal<float>& getHealthChangedSignal() { return healthChangedSignal_; }
  virtual eng::Signal<KovoActor*>& getKilledSignal() { return killedSignal_; }
  virtual eng::Signal<KovoActor*>& getDiedSignal() { return diedSignal_; }
  virtual eng::Signal<KovoActionDesc*, KovoActor*, const eng::Point&, float>& getHitActorSignal() { return hitActorSignal_; }
  virtual eng::Signal<>& getLandedSignal() { return landedSignal_; }
  virtual eng::Signal<KovoActor*>& getStunnedSignal() { return stunnedSignal_; }
  virtual eng::Signal<KovoActor*>& getStunnedFinishedSignal() { return stunnedFinishedSignal_; }
  virtual eng::Signal<KovoActor*>& getGrabbedSignal() { return grabbedSignal_; }
  virtual eng::Signal<KovoActor*>& getGrabbedFinishedSignal() { return grabbedFinishedSignal_; }

private:
  tKovoActionType airOrGrabVariant(tKovoActionType type) const;
  void setJumpDrift();
  void onActionAccepted(tKovoActionType requested, KovoActionDesc* action);
  void queueAction(tKovoActionType type);
  void tickActionQueue(float dt);
  void updateMovement(float dt);
  void updatePhysics(float dt);
  void updateShadow();
  void updateCombo(float dt);
  void updateFacingDir(float dt);
  void updateHealthRegen(float dt);
  void resetComboActions();
  void initShadow();
  void playActionSound(KovoActionDesc* action);
  bool reactToHit(tKovoAttackType attackType);
  void knockDown(const eng::Point& direction);
  void showHealthChange(float damage);
  eng::Rect localCollisionBox() const;

  unsigned collisionType_ = 0;
  float health_ = 0;
  float speed_ = 0;
  bool godMode_ = false;
  tFacingDir facingDir_ = kFacingDir_Right;
  tFacingDir nextFacingDir_ = kFacingDir_Right;
  eng::Point movementInput_;
  eng::Point jumpMovementInput_;
  eng::RefPtr<KovoActorDesc> desc_;
  eng::RefPtr<KovoAnimate> animate_;
  float height_ = 0;
  eng::RefPtr<eng::Sprite> shadow_;
  float shadowStartScale_ = 1;
  eng::Point acceleration_;
  eng::Point inAirVelocity_;
  eng::Point velocity_;
  eng::Point prevBasePosition_;
  std::array<KovoActionDesc*, kKAT_MAX> nextActions_{};
  eng::RefPtr<KovoActionDesc> heavyAttack_;
  float comboTimer_ = 0;
  bool healthRegenActive_ = true;
  eng::RefPtr<ObjectPool> healthChangeLabelPool_;
  unsigned sfxID_ = 0;
  KovoActionDesc* attackAction_ = nullptr;
  bool attackActionHitSomething_ = false;
  std::array<ActorActionQueueItem, kActionQueueSize> actionQueue_{};
  size_t actionQueueLength_ = 0;
  tCharacterType characterType_ = kCharacter_Enemy;

  eng::Signal<float> healthChangedSignal_;
  eng::Signal<KovoActor*> killedSignal_;
  eng::Signal<KovoActor*> diedSignal_;
  eng::Signal<KovoActionDesc*, KovoActor*, const eng::Point&, float> hitActorSignal_;
  eng::Signal<> landedSignal_;
  eng::Signal<KovoActor*> stunnedSignal_;
  eng::Signal<KovoActor*> stunnedFinishedSignal_;
  eng::Signal<KovoActor*> grabbedSignal_;
  eng::Signal<KovoActor*> grabbedFinishedSignal_;
};
