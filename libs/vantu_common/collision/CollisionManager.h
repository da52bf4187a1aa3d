#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "vantu_common/collision/CollisionList.h"

class GameManager;

// The registry of collision lists and the per-frame tester: every list's
// rules, in the order the lists and rules were added, test its members
// against the members of the list each rule names. Overlapping owners'
// content boxes are pushed apart (resolving rules) and/or reported through
// the rule's signal. The test allocates nothing, and signal handlers may
// add, remove or clear members while it runs.
class CollisionManager : public eng::Ref {
public:
  using Lists = std::vector<eng::RefPtr<CollisionList>>;

  // A new autoreleased manager, or null.
  static CollisionManager* create(GameManager* gameManager);

  bool initWithGameManager(GameManager* gameManager);

  virtual const Lists& getCollisionLists() const { return collisionLists_; }
  virtual void setCollisionLists(const Lists& lists) { collisionLists_ = lists; }

  // Null lists stop the program. Returns the number of lists.
  int addCollisionList(CollisionList* list);
  // The first list of that type, or null; the type must be positive.
  CollisionList* getCollisionList(unsigned id) const;

  // dt is not used: the test depends on positions only.
  void tick(float dt);

  // Draws the owners of the members of the given lists (in that order)
  // back to front: a greater base y first, equal y in collection order; the
  // n-th owner gets z-order n (from 1). Allocates nothing once the lists
  // have stopped growing.
  void sortOwnersByDepth(std::initializer_list<unsigned> listTypes);

  void testCollisionLists(CollisionList* list, CollisionList* other, const tColliderInfo& rule);
  // Adds to A's push-out for every edge of B's box (its corners mapped by
  // `otherToBaseSpace` into the space of A's base position) that A's
  // movement since the last frame crossed.
  static void resolveCollision(ActorComponent* a, ActorComponent* b, const eng::AffineTransform& otherToBaseSpace);

private:
  void testMember(ActorComponent* a, CollisionList* other, const tColliderInfo& rule);

  Lists collisionLists_;
  // Reused by sortOwnersByDepth from frame to frame.
  std::vector<ActorComponent*> depthOrder_;
};
