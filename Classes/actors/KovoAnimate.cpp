/*
 * Runs an actor's actions as a stack: requests are filtered by priority, items are taken from a
 * pool and returned on removal, and the top item picks the frame shown. Each tick turns movement
 * input into a walk request, advances the items, handles a dead body on the floor and then updates
 * the frame. Signals from the actor, the items and a linked stack lead into the same state, so a
 * removal can re-enter this class. initWithActor must succeed before reset or tick, which use the
 * actor and the pool unchecked.
 */
#include "actors/KovoAnimate.h"

#include <algorithm>
#include <array>

#include "actors/KovoActor.h"
#include "data/KovoActionDesc.h"
#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {
// Compared strictly with the length of the input: exactly 0.2 starts no walk.
constexpr float kWalkInputThreshold = 0.2f;
// A dead body lies still on its last floored frame, then blinks.
constexpr float kDeadBodyHold = 2.0f;
constexpr float kDeadBodyLastFrameLead = 0.01f;
constexpr float kDeadBodyBlinkInterval = 0.1f;
}  // namespace

KovoAnimate::~KovoAnimate() { unlinkActiveAction(); }

bool KovoAnimate::initWithActor(KovoActor* actor) {
  if (!actor) return false;
  actor_ = actor;
  actionStack_.clear();
  actionStack_.reserve(kMaxStackDepth);
  eng::Array* items = eng::Array::create();
  items->reserve(kMaxStackDepth);
  for (int i = 0; i < kMaxStackDepth; ++i) {
    auto item = eng::makeRef<ActionStackItem>();
    // Connected once per pooled item, so pushing an item needs no wiring of its own.
    item->getActionLoopedSignal().connect(this, &KovoAnimate::onActionLooped);
    items->addObject(item.get());
  }
  actionStackItemPool_ = ObjectPool::create(items);
  if (!actionStackItemPool_) return false;
  actor->getHealthChangedSignal().connect(this, &KovoAnimate::onActorHealthChanged);
  actor->getLandedSignal().connect(this, &KovoAnimate::onActorLanded);
  return true;
}

void KovoAnimate::reset() {
  awaitingDeath_ = false;
  // A partner holding on to this stack lets go too.
  eng::RefPtr<ActionStackItem> linked = linkedSelfItem_;
  // Unlinking clears linkedSelfItem_, which is why a copy was taken: the item is still needed for
  // the completion that tells the partner.
  unlinkActiveAction();
  if (linked) linked->setIsCompleted(true);
  for (auto& item : actionStack_) actionStackItemPool_->push(item.get());
  actionStack_.clear();
  // The stack is empty by now, so idle is accepted whatever its priority. The tick of zero then
  // shows a frame without advancing time.
  addActionToStack(getNextAction(kKAT_Idle));
  tick(0);
}

bool KovoAnimate::accepts(const KovoActionDesc* action) const {
  const ActionStackItem* active = getActiveStackItem();
  if (!active) return true;
  const KovoActionDesc* top = active->getAction();
  // With a top action of priority 5, a request of 6 or 0 passes, while another action of 5 is
  // refused unless it is all-powerful. The top action itself may come again if it is restartable.
  return action->getPriority() == 0 || action->getIsAllPowerful() || top->getPriority() < action->getPriority() ||
         (action == top && action->getIsRestartable());
}

bool KovoAnimate::addActionToStack(KovoActionDesc* action) {
  if (!action) {
    KOVO_LOG("addActionToStack: pAction == NULL!");
    return false;
  }
  if (!accepts(action)) return false;
  ActionStackItem* active = getActiveStackItem();
  if (active && active->getAction() == action) {
    // A repeated request for the top action rewinds its item in place, so the stack does not grow.
    active->reset();
  } else {
    // Items are taken off until one has to stay under the new action. With a replaceable item
    // above one that keeps running, a plain request removes the first and an all-powerful one
    // removes both. No follow-up is pushed, as the new action takes the place.
    while ((active = getActiveStackItem())) {
      const tActionInterruptBehavior behaviour = active->getAction()->getInterruptBehaviour();
      const bool covered = behaviour == kActionInterrupt_Replace ||
                           (behaviour == kActionInterrupt_KeepRunning && action->getIsAllPowerful());
      if (!covered) break;
      removeItemFromStack(active, false);
    }
    pushNewItem(action);
  }
  onActiveActionChanged(action);
  return true;
}

void KovoAnimate::pushNewItem(KovoActionDesc* action) {
  auto* item = static_cast<ActionStackItem*>(actionStackItemPool_->pop());
  // pop gives null once all five items are in use; stackOverflow does not return, so the item is
  // valid below.
  if (!item) stackOverflow();
  if (!item->initWithAction(action)) {
    KOVO_LOG("Error initialising stack item for %s:", action->getName().c_str());
    KOVO_ASSERT(!"stack item initialisation failed");
  }
  actionStack_.emplace_back(item);
}

void KovoAnimate::stackOverflow() const {
  KOVO_LOG("Can't add item to stack. Contents of stack are:");
  for (const auto& item : actionStack_) KOVO_LOG("%s", item->getAction()->getName().c_str());
  KOVO_ASSERT(!"action stack overflow");
  __builtin_unreachable();
}

void KovoAnimate::onActiveActionChanged(KovoActionDesc* action) {
  ++announcements_;
  actor_->setAnchorPoint(action->getAnchorPoint());
  actionChangedSignal_.emit(action);
}

void KovoAnimate::removeItemFromStack(ActionStackItem* item, bool pushNext) {
  KOVO_ASSERT(item && item->getAction());
  KOVO_ASSERT(isOnStack(item));
  // The item goes back to the pool and may be handed out again below.
  eng::RefPtr<KovoActionDesc> action = item->getAction();
  KovoActionDesc* next = action->getNextAction();
  // The link goes before completion is signalled. With two stacks linked to each other, the
  // partner's removal would otherwise call back into this one.
  if (item == linkedSelfItem_.get()) unlinkActiveAction();
  item->setIsCompleted(true);
  auto position = std::find_if(actionStack_.begin(), actionStack_.end(),
                               [item](const eng::RefPtr<ActionStackItem>& entry) { return entry.get() == item; });
  // A listener of the completed signal may already have taken it off.
  if (position != actionStack_.end()) {
    actionStack_.erase(position);
    actionStackItemPool_->push(item);
  }
  // Pushed after the erase, so the follow-up's priority is weighed against the uncovered item and
  // it can still be refused. The actor is told last and finds the new top in place.
  if (pushNext && next) addActionToStack(next);
  actor_->onActionCompleted(action.get());
}

void KovoAnimate::stopActionsOfType(tKovoActionType type) {
  for (size_t i = actionStack_.size(); i-- > 0;) {
    // One removal can take further items off through its listeners, so the index is checked again
    // before use.
    if (i >= actionStack_.size()) continue;
    ActionStackItem* item = actionStack_[i].get();
    if (item->getAction()->getType() == type) removeItemFromStack(item, false);
  }
}

bool KovoAnimate::isOnStack(const ActionStackItem* item) const {
  return std::any_of(actionStack_.begin(), actionStack_.end(),
                     [item](const eng::RefPtr<ActionStackItem>& entry) { return entry.get() == item; });
}

KovoActionDesc* KovoAnimate::getAction() const {
  const ActionStackItem* active = getActiveStackItem();
  KOVO_ASSERT(active);
  return active->getAction();
}

float KovoAnimate::getActionProgress() const {
  const ActionStackItem* active = getActiveStackItem();
  return active ? active->getProgress() : 0;
}

bool KovoAnimate::isActionTypeOf(tKovoActionType type, bool searchWholeStack) const {
  if (!searchWholeStack) {
    const ActionStackItem* active = getActiveStackItem();
    return active && active->getAction()->getType() == type;
  }
  return std::any_of(actionStack_.begin(), actionStack_.end(), [type](const eng::RefPtr<ActionStackItem>& item) {
    return item->getAction()->getType() == type;
  });
}

bool KovoAnimate::isFinished() const {
  const ActionStackItem* active = getActiveStackItem();
  return !active || active->getIsCompleted();
}

bool KovoAnimate::isFalling() const {
  return isActionTypeOf(kKAT_FallBack, false) || isActionTypeOf(kKAT_FallForward, false);
}

bool KovoAnimate::isFloored() const {
  return isActionTypeOf(kKAT_Floored, false) || isActionTypeOf(kKAT_FlooredTakeDamage, false);
}

bool KovoAnimate::canTakeDamage() const {
  const ActionStackItem* active = getActiveStackItem();
  return active && active->getAction()->getCanTakeDamage();
}

KovoActionDesc* KovoAnimate::getNextAction(tKovoActionType type) const { return actor_->getNextAction(type); }

void KovoAnimate::setTime(float time) {
  if (ActionStackItem* active = getActiveStackItem()) active->setTime(time);
}

void KovoAnimate::setDelay(float delay) {
  if (ActionStackItem* active = getActiveStackItem()) active->setDelay(delay);
}

void KovoAnimate::tick(float dt) {
  if (actor_->getMovementInput().length() > kWalkInputThreshold) {
    if (KovoActionDesc* walk = getNextAction(kKAT_Walk)) addActionToStack(walk);
  }
  tickItems(dt);
  // Death waits until a floored action is on top, perhaps one just pushed by tickItems.
  // holdDeadBody clears the flag, so later ticks do not restart the hold.
  if (awaitingDeath_ && isFloored()) holdDeadBody();
  if (!actor_->isAlive() && isFloored()) blinkDeadBody(dt);
  updateDisplayFrame();
}

void KovoAnimate::tickItems(float dt) {
  // Ticks and events may push and remove items: walk a copy, top first,
  // and skip items that have left the stack meanwhile.
  std::array<ActionStackItem*, kMaxStackDepth> items{};
  const size_t count = actionStack_.size();
  for (size_t i = 0; i < count; ++i) items[i] = actionStack_[count - 1 - i].get();
  ActionStackItem* active = getActiveStackItem();
  for (size_t i = 0; i < count; ++i) {
    ActionStackItem* item = items[i];
    if (!isOnStack(item)) continue;
    item->tick(dt, actor_, item == active);
    if (!item->getIsCompleted() || !isOnStack(item)) continue;
    // While a dead actor lies floored, finished items stay on the stack: no follow-up starts, and
    // blinkDeadBody can see that the action has ended.
    if (!actor_->isAlive() && isFloored()) continue;
    const bool wasActive = item == active;
    const unsigned announcedBefore = announcements_;
    removeItemFromStack(item, true);
    // The item uncovered by the removal is announced, unless the action
    // that followed the removed one was already announced when pushed.
    if (!wasActive) continue;
    // The uncovered item is next in line as the active one, so it can be ticked as such in this
    // same pass. If the counter was 7 before the removal and is still 7, nothing was announced yet
    // and the item is announced here.
    active = getActiveStackItem();
    if (active && announcements_ == announcedBefore) onActiveActionChanged(active->getAction());
  }
}

void KovoAnimate::holdDeadBody() {
  ActionStackItem* active = getActiveStackItem();
  // A duration of 1.0 gives a time of 0.99; with ten frames that is index 9, the last one, and the
  // action is not yet at its end.
  active->setTime(active->getAction()->getDuration() - kDeadBodyLastFrameLead);
  active->setDelay(kDeadBodyHold);
  awaitingDeath_ = false;
}

void KovoAnimate::blinkDeadBody(float dt) {
  if (isFinished()) {
    // Blinking may have stopped on a hidden phase, so the finished body is made visible.
    actor_->setVisible(true);
    return;
  }
  flashDelay_ -= dt;
  if (flashDelay_ < 0) {
    // The delay is set afresh rather than added to, so the overshoot of a long tick is dropped and
    // there is at most one toggle per tick.
    flashDelay_ = kDeadBodyBlinkInterval;
    actor_->setVisible(!actor_->isVisible());
  }
}

void KovoAnimate::onActorHealthChanged(float health) {
  if (health <= 0) awaitingDeath_ = true;
}

void KovoAnimate::onActorLanded() {
  // Covered items hear of the landing too, not just the active one.
  for (auto& item : actionStack_) item->onPlayerLanded();
}

void KovoAnimate::onActionLooped(KovoActionDesc* action) {
  const ActionStackItem* active = getActiveStackItem();
  // Covered items left running can loop as well; their loops are not passed on.
  if (active && active->getAction() == action) actionLoopedSignal_.emit(action);
}

void KovoAnimate::linkActiveAction(KovoAnimate* other) {
  // An old link is dropped even if the new one cannot be made. The connection below listens to the
  // other stack's item; the reverse direction takes a call on that stack.
  unlinkActiveAction();
  if (!other || !other->getActiveStackItem() || !getActiveStackItem()) return;
  linkedOtherItem_ = other->getActiveStackItem();
  linkedOtherItem_->getActionCompletedSignal().connect(this, &KovoAnimate::onGrabTargetComplete);
  linkedOtherAnimate_ = other;
  linkedSelfItem_ = getActiveStackItem();
}

void KovoAnimate::unlinkActiveAction() {
  if (linkedOtherItem_) linkedOtherItem_->getActionCompletedSignal().disconnect(this, &KovoAnimate::onGrabTargetComplete);
  linkedOtherAnimate_ = nullptr;
  linkedOtherItem_ = nullptr;
  linkedSelfItem_ = nullptr;
}

void KovoAnimate::onGrabTargetComplete(KovoActionDesc* action) {
  // The action is compared because the pooled item may since be playing something else.
  if (!linkedOtherItem_ || linkedOtherItem_->getAction() != action) return;
  // The copy keeps the item alive while removeItemFromStack clears the link. The follow-up action
  // is pushed, unlike in stopActionsOfType.
  eng::RefPtr<ActionStackItem> self = linkedSelfItem_;
  if (self && !self->getIsCompleted() && isOnStack(self.get())) removeItemFromStack(self.get(), true);
}

void KovoAnimate::updateDisplayFrame() {
  const ActionStackItem* active = getActiveStackItem();
  if (!active) return;
  const KovoActionDesc* action = active->getAction();
  const auto& frames = action->getFrames();
  if (frames.empty()) return;
  const float duration = action->getDuration();
  float f = duration > 0 ? std::clamp(active->getTime() / duration, 0.0f, 1.0f) : 0.0f;
  if (action->getType() == kKAT_Walk) {
    const float vx = actor_->getVelocity().x;
    const bool facingRight = actor_->getFacingDir() == kFacingDir_Right;
    // Walking backwards plays the frames in reverse: facing right with a negative speed, 0.25
    // becomes 0.75.
    if ((vx < 0 && facingRight) || (vx > 0 && !facingRight)) f = 1 - f;
  }
  // With eight frames, 0.5 gives index 4; 1.0 would give 8 and is held at 7.
  const size_t index = std::min(static_cast<size_t>(static_cast<float>(frames.size()) * f), frames.size() - 1);
  eng::SpriteFrame* frame = frames[index].get();
  if (!actor_->isFrameDisplayed(frame)) actor_->setDisplayFrame(frame);
}
