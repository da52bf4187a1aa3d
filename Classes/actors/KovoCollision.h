#pragma once

#include "actors/CollisionType.h"
#include "engine/scene/LayerColor.h"
#include "vantu_common/collision/ActorComponent.h"

// A rectangular piece of scenery that blocks: walls and layout-placed boxes.
// It joins the game manager's collision list of its type when made.
class KovoCollision : public eng::LayerColor {
public:
  // A new autoreleased box in the list of `collisionType`, or null.
  static KovoCollision* create(tCollisionType collisionType);

  // False, with a log line, when there is no collision list of that type.
  bool init(tCollisionType collisionType);

  virtual tCollisionType getCollisionType() const { return collisionType_; }
  virtual void setCollisionType(tCollisionType collisionType) { collisionType_ = collisionType; }
  // Kept in the node's user-data slot, which the component clears when the
  // lists let it go: the component retains this node, not the other way round.
  virtual ActorComponent* getCollisionComponent() const { return ActorComponent::fromOwner(this); }
  virtual void setCollisionComponent(ActorComponent* component) { setUserData(component); }

  // Leaves the collision list and forgets the component.
  void removeFromCollisionManager();

private:
  using eng::LayerColor::init;

  tCollisionType collisionType_ = kCollisionType_None;
};
