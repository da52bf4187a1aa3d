/*
 * Holds the members of one collision type together with the rules for testing them, and answers
 * line tests against the members' boxes. Membership is found by linear search over retained
 * pointers, which keeps the joining order.
 */
#include "vantu_common/collision/CollisionList.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "vantu_common/collision/SegmentIntersection.h"

namespace {

// Tests the four edges alone, so a segment lying wholly inside the box does not count as crossing.
bool segmentCrossesBox(const eng::Point& from, const eng::Point& to, const eng::Rect& box) {
  const eng::Point bottomLeft{box.getMinX(), box.getMinY()};
  const eng::Point bottomRight{box.getMaxX(), box.getMinY()};
  const eng::Point topLeft{box.getMinX(), box.getMaxY()};
  const eng::Point topRight{box.getMaxX(), box.getMaxY()};
  return collision::segmentsCross(from, to, bottomLeft, bottomRight) ||
         collision::segmentsCross(from, to, topLeft, topRight) ||
         collision::segmentsCross(from, to, bottomLeft, topLeft) ||
         collision::segmentsCross(from, to, bottomRight, topRight);
}

}  // namespace

CollisionList* CollisionList::create(const std::string& name, unsigned collisionType) {
  auto* list = new CollisionList();
  list->initWithType(name, collisionType);
  list->autorelease();
  return list;
}

bool CollisionList::initWithType(const std::string& name, unsigned collisionType) {
  // Setting the type of a filled list would silently reclassify its members.
  KOVO_ASSERT(list_.empty());
  type_ = name;
  collisionType_ = collisionType;
  return true;
}

void CollisionList::addObject(ActorComponent* component) {
  KOVO_ASSERT(component != nullptr);
  if (!containsObject(component)) list_.emplace_back(component);
}

void CollisionList::removeObject(ActorComponent* component) {
  KOVO_ASSERT(component != nullptr);
  auto found = std::find(list_.begin(), list_.end(), component);
  if (found == list_.end()) return;
  // Released only once it is out of the list, in case its end reaches back here.
  eng::RefPtr<ActorComponent> leaving = *found;
  list_.erase(found);
}

bool CollisionList::containsObject(const ActorComponent* component) const {
  return std::find(list_.begin(), list_.end(), component) != list_.end();
}

bool CollisionList::addCollider(unsigned otherType, bool resolve,
                                eng::Signal<ActorComponent*, ActorComponent*>* signal) {
  // The signal is kept as a raw pointer, so it must outlive the rule. Rules are not checked for
  // duplicates: adding one twice tests it twice.
  colliders_.push_back(tColliderInfo{otherType, resolve, signal});
  return true;
}

// Swapping first means list_ is already empty while the members are released, so code run by their
// destruction sees a consistent list. The rules stay.
void CollisionList::clear() {
  Members leaving;
  leaving.swap(list_);
}

bool CollisionList::testLineCollision(const eng::Point& from, const eng::Point& to) const {
  for (const eng::RefPtr<ActorComponent>& member : list_) {
    if (!member->isOwnerVisible()) continue;
    // The box is in the space of the owner's parent, so both end points must be given in that
    // space. The first hit ends the search.
    if (segmentCrossesBox(from, to, member->getOwner()->boundingBox())) return true;
  }
  return false;
}
