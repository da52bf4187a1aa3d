#pragma once

#include <vector>

#include "actors/ActionStackItem.h"
#include "data/KovoActionTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "vantu_common/pool/ObjectPool.h"

class KovoActionDesc;
class KovoActor;

// An actor's stack of running actions. The top item is the active action:
// its frames are shown and its events fire. A request is accepted by
// priority; what happens to the covered item depends on its interrupt
// behaviour (replaced, frozen to resume or restart, or left running). Items
// come from a pool of five, so the stack is never deeper than that and
// playing allocates nothing.
class KovoAnimate : public eng::Ref {
public:
  static constexpr int kMaxStackDepth = 5;

  KovoAnimate() = default;
  ~KovoAnimate() override;

  // The actor owns its stack, so the stack only points back at it.
  bool initWithActor(KovoActor* actor);
  // Empty stack, then the actor's idle action; the grab link is dropped.
  void reset();
  void tick(float dt);

  // False (nothing changes) when refused by priority.
  bool addActionToStack(KovoActionDesc* action);
  void removeItemFromStack(ActionStackItem* item, bool pushNext);
  void stopActionsOfType(tKovoActionType type);

  ActionStackItem* getActiveStackItem() const { return actionStack_.empty() ? nullptr : actionStack_.back().get(); }
  // The stack must not be empty.
  KovoActionDesc* getAction() const;
  float getActionProgress() const;
  bool isActionTypeOf(tKovoActionType type, bool searchWholeStack) const;
  bool isFinished() const;
  bool isFalling() const;
  bool isFloored() const;
  bool isFallingOrFloored() const { return isFalling() || isFloored(); }
  bool canTakeDamage() const;
  KovoActionDesc* getNextAction(tKovoActionType type) const;
  void setTime(float time);
  void setDelay(float delay);

  // Links this stack's active item with `other`'s: when either ends, the
  // other is removed too.
  void linkActiveAction(KovoAnimate* other);
  void unlinkActiveAction();
  void updateDisplayFrame();

  void onActorHealthChanged(float health);
  void onActorLanded();
  void onActionLooped(KovoActionDesc* action);
  void onGrabTargetComplete(KovoActionDesc* action);

  using Stack = std::vector<eng::RefPtr<ActionStackItem>>;
  virtual const Stack& getActionStack() const { return actionStack_; }
  virtual void setActionStack(const Stack& stack) { actionStack_ = stack; }
  virtual ObjectPool* getActionStackItemPool() const { return actionStackItemPool_.get(); }
  virtual void setActionStackItemPool(ObjectPool* pool) { actionStackItemPool_ = pool; }
  virtual KovoActor* getActor() const { return actor_; }
  virtual void setActor(KovoActor* actor) { actor_ = actor; }
  virtual float getFlashDelay() const { return flashDelay_; }
  virtual void setFlashDelay(float delay) { flashDelay_ = delay; }
  virtual bool getAwaitingDeath() const { return awaitingDeath_; }
  virtual void setAwaitingDeath(bool awaiting) { awaitingDeath_ = awaiting; }
  virtual KovoAnimate* getLinkedOtherAnimate() const { return linkedOtherAnimate_.get(); }
  virtual void setLinkedOtherAnimate(KovoAnimate* other) { linkedOtherAnimate_ = other; }
  virtual ActionStackItem* getLinkedOtherItem() const { return linkedOtherItem_.get(); }
  virtual void setLinkedOtherItem(ActionStackItem* item) { linkedOtherItem_ = item; }
  virtual ActionStackItem* getLinkedSelfItem() const { return linkedSelfItem_.get(); }
  virtual void setLinkedSelfItem(ActionStackItem* item) { linkedSelfItem_ = item; }

  virtual eng::Signal<KovoActionDesc*>& getActionChangedSignal() { return actionChangedSignal_; }
  virtual eng::Signal<KovoActionDesc*>& getActionLoopedSignal() { return actionLoopedSignal_; }

private:
  bool accepts(const KovoActionDesc* action) const;
  void pushNewItem(KovoActionDesc* action);
  void onActiveActionChanged(KovoActionDesc* action);
  bool isOnStack(const ActionStackItem* item) const;
  void tickItems(float dt);
  void holdDeadBody();
  void blinkDeadBody(float dt);
  [[noreturn]] void stackOverflow() const;

  Stack actionStack_;
  eng::RefPtr<ObjectPool> actionStackItemPool_;
  KovoActor* actor_ = nullptr;
  float flashDelay_ = 0;
  bool awaitingDeath_ = false;
  eng::RefPtr<KovoAnimate> linkedOtherAnimate_;
  eng::RefPtr<ActionStackItem> linkedOtherItem_;
  eng::RefPtr<ActionStackItem> linkedSelfItem_;
  // Counts action changes, so one change is not announced twice.
  unsigned announcements_ = 0;
  eng::Signal<KovoActionDesc*> actionChangedSignal_;
  eng::Signal<KovoActionDesc*> actionLoopedSignal_;
};
