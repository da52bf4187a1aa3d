#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "vantu_common/collision/ActorComponent.h"
#include "vantu_common/collision/ColliderInfo.h"

// A named list of collision participants of one type (a power of two) and
// the rules for testing it against other lists. Members are retained and
// kept once each, in the order they joined.
class CollisionList : public eng::Ref {
public:
  using Members = std::vector<eng::RefPtr<ActorComponent>>;

  // A new autoreleased list, or null.
  static CollisionList* create(const std::string& name, unsigned collisionType);

  // The list must still be empty.
  bool initWithType(const std::string& name, unsigned collisionType);

  virtual const std::string& getType() const { return type_; }
  virtual unsigned getCollisionType() const { return collisionType_; }
  virtual void setCollisionType(unsigned collisionType) { collisionType_ = collisionType; }
  virtual const Members& getList() const { return list_; }
  virtual const std::vector<tColliderInfo>& getColliders() const { return colliders_; }

  // Null components stop the program; a member already present stays once.
  void addObject(ActorComponent* component);
  // Null components stop the program; a component not in the list is ignored.
  void removeObject(ActorComponent* component);
  bool containsObject(const ActorComponent* component) const;
  bool addCollider(unsigned otherType, bool resolve, eng::Signal<ActorComponent*, ActorComponent*>* signal);
  void clear();

  // Whether the segment crosses an edge of the bounding box (in its parent's
  // space) of any member with a visible owner.
  bool testLineCollision(const eng::Point& from, const eng::Point& to) const;

private:
  std::string type_;
  unsigned collisionType_ = 0;
  Members list_;
  std::vector<tColliderInfo> colliders_;
};
