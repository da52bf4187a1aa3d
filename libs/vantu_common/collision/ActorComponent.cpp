/*
 * Ties a collision participant to its owner node and gathers the push-outs found for it. The
 * node's user-data slot leads back to the component, and addCollisionResolveOffset calls add up
 * until resolveCollisions moves the owner.
 */
#include "vantu_common/collision/ActorComponent.h"

#include "engine/core/Assert.h"

ActorComponent* ActorComponent::create(eng::Node* owner) {
  auto* component = new ActorComponent();
  component->initActorComponent(owner);
  component->autorelease();
  return component;
}

ActorComponent* ActorComponent::fromOwner(const eng::Node* node) {
  // The cast is unchecked: the node's user data must be an ActorComponent or null.
  return node ? static_cast<ActorComponent*>(node->getUserData()) : nullptr;
}

ActorComponent::~ActorComponent() {
  // The slot may have passed to a newer component on the same node, which must stay attached.
  if (owner_ && owner_->getUserData() == this) owner_->setUserData(nullptr);
}

bool ActorComponent::initActorComponent(eng::Node* owner) {
  KOVO_ASSERT(owner != nullptr);
  owner_ = owner;
  owner->setUserData(this);
  return true;
}

eng::Point ActorComponent::getBasePosition() const { return owner_ ? owner_->getPosition() : eng::Point{}; }

eng::Point ActorComponent::getPrevBasePosition() const { return getBasePosition(); }

void ActorComponent::setBasePosition(const eng::Point& position) {
  if (owner_) owner_->setPosition(position);
}

void ActorComponent::addCollisionResolveOffset(const eng::Point& offset) {
  collisionResolveOffset_ += offset;
  collisionDirty_ = true;
}

void ActorComponent::resolveCollisions() {
  if (!collisionDirty_) return;
  // Offsets (2, 0) and (0, 3) move an owner at (10, 10) to (12, 13).
  setBasePosition(getBasePosition() + collisionResolveOffset_);
  collisionResolveOffset_ = {};
  collisionDirty_ = false;
}
