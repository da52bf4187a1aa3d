#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"

// A collision participant attached to a node, its owner. The component
// retains the owner and the owner's user-data slot points back to the
// component (the slot is cleared when the component goes), so an owner must
// not retain its own component: the collision lists keep it alive.
//
// During a collision test the push-outs against every other member are
// summed and applied at once by resolveCollisions.
class ActorComponent : public eng::Ref {
public:
  // A new autoreleased component, or null.
  static ActorComponent* create(eng::Node* owner);
  // The component whose owner is `node`, or null.
  static ActorComponent* fromOwner(const eng::Node* node);

  ActorComponent() = default;
  ~ActorComponent() override;

  // The owner must not be null.
  bool initActorComponent(eng::Node* owner);

  // Where the owner stands, in its parent's space; the owner's position here.
  virtual eng::Point getBasePosition() const;
  // Where it stood before this frame's movement; here the current position.
  virtual eng::Point getPrevBasePosition() const;
  virtual void setBasePosition(const eng::Point& position);

  virtual eng::Node* getOwner() const { return owner_.get(); }
  virtual void setOwner(eng::Node* owner) { owner_ = owner; }
  virtual const eng::Point& getCollisionResolveOffset() const { return collisionResolveOffset_; }
  virtual void setCollisionResolveOffset(const eng::Point& offset) { collisionResolveOffset_ = offset; }
  virtual bool getCollisionDirty() const { return collisionDirty_; }
  virtual void setCollisionDirty(bool dirty) { collisionDirty_ = dirty; }
  virtual eng::Signal<ActorComponent*, ActorComponent*>& getCollisionSignal() { return collisionSignal_; }

  void addCollisionResolveOffset(const eng::Point& offset);
  // Moves the base position by the summed push-out, once, and forgets it.
  void resolveCollisions();

  // Whether the owner takes part in tests: invisible owners do not.
  bool isOwnerVisible() const { return owner_ && owner_->isVisible(); }

private:
  eng::RefPtr<eng::Node> owner_;
  eng::Point collisionResolveOffset_;
  bool collisionDirty_ = false;
  eng::Signal<ActorComponent*, ActorComponent*> collisionSignal_;
};
