/*
 * Runs the collision rules of the registered lists and orders owners by depth. tick walks lists
 * and rules, testCollisionLists walks the members of one list, and testMember checks one member
 * against the other list, gathering push-outs and emitting signals. The gathered push-out is
 * applied after that pass over the other list, before the next member is tested.
 */
#include "vantu_common/collision/CollisionManager.h"

#include "engine/core/Assert.h"
#include "vantu_common/collision/SegmentIntersection.h"

namespace {

// How far in front of a crossed edge an actor is put back.
constexpr float kPushOutMargin = 0.001f;

eng::Rect contentBox(const eng::Node* node) {
  return {eng::Point{}, node->getContentSize()};
}

// Adds the push-out of `a` for one edge m->o when its movement q->p crossed it.
void pushOutOfEdge(ActorComponent* a, const eng::Point& q, const eng::Point& p, const eng::Point& m,
                   const eng::Point& o) {
  if (!collision::segmentsCross(q, p, m, o)) return;
  const eng::Point edge = o - m;
  // The normal is perpendicular to the edge, and offset is where the edge's line lies along it, so
  // normal.dot(point) - offset is the point's signed distance from the line.
  eng::Point normal = eng::Point{edge.y, -edge.x}.normalized();
  float offset = normal.dot(m);
  // Point the normal to the side the actor came from.
  if (normal.dot(q) - offset < 0) {
    normal = -normal;
    offset = -offset;
  }
  const float depth = normal.dot(p) - offset;
  // For an edge from (0, 0) to (10, 0) and a move from (5, 2) to (5, -3), the normal becomes (0,
  // 1) and depth -3. The push is (0, 3.001), leaving the actor at y 0.001, just on the side it
  // came from.
  if (depth < 0) a->addCollisionResolveOffset(normal * (kPushOutMargin - depth));
}

}  // namespace

CollisionManager* CollisionManager::create(GameManager* gameManager) {
  auto* manager = new CollisionManager();
  manager->initWithGameManager(gameManager);
  manager->autorelease();
  return manager;
}

bool CollisionManager::initWithGameManager(GameManager*) {
  // Starts without lists; the game manager argument is not used.
  collisionLists_.clear();
  return true;
}

// A second list of the same type is accepted, but getCollisionList keeps returning the first.
int CollisionManager::addCollisionList(CollisionList* list) {
  KOVO_ASSERT(list != nullptr);
  collisionLists_.emplace_back(list);
  return static_cast<int>(collisionLists_.size());
}

CollisionList* CollisionManager::getCollisionList(unsigned id) const {
  KOVO_ASSERT(id > 0);
  for (const eng::RefPtr<CollisionList>& list : collisionLists_)
    if (list->getCollisionType() == id) return list.get();
  return nullptr;
}

void CollisionManager::tick(float) {
  // Indices and held references: handlers may change the lists and their rules.
  for (size_t l = 0; l < collisionLists_.size(); ++l) {
    eng::RefPtr<CollisionList> list = collisionLists_[l];
    for (size_t r = 0; r < list->getColliders().size(); ++r) {
      // Copied, because a handler that adds a rule can reallocate the vector behind a reference.
      const tColliderInfo rule = list->getColliders()[r];
      CollisionList* other = getCollisionList(rule.otherType);
      // A rule may be added before the list it names, but that list must be registered by the time
      // of the tick.
      KOVO_ASSERT(other != nullptr);
      testCollisionLists(list.get(), other, rule);
    }
  }
}

void CollisionManager::sortOwnersByDepth(std::initializer_list<unsigned> listTypes) {
  // Clearing keeps the capacity for reuse. The raw pointers are refilled on each call, while the
  // lists retain the members.
  depthOrder_.clear();
  for (unsigned type : listTypes)
    if (CollisionList* list = getCollisionList(type))
      for (const eng::RefPtr<ActorComponent>& member : list->getList()) depthOrder_.push_back(member.get());
  // Insertion sort: stable without the buffer std::stable_sort allocates, and
  // quick on an order that changes little from frame to frame.
  for (size_t i = 1; i < depthOrder_.size(); ++i) {
    ActorComponent* member = depthOrder_[i];
    const float y = member->getBasePosition().y;
    size_t j = i;
    // The strict comparison keeps members of equal y in collection order. Base y values 10, 30, 20
    // end as 30, 20, 10 and get z-orders 1, 2, 3.
    for (; j > 0 && depthOrder_[j - 1]->getBasePosition().y < y; --j) depthOrder_[j] = depthOrder_[j - 1];
    depthOrder_[j] = member;
  }
  int zOrder = 0;
  for (ActorComponent* member : depthOrder_)
    if (eng::Node* owner = member->getOwner()) owner->setZOrder(++zOrder);
}

void CollisionManager::testCollisionLists(CollisionList* list, CollisionList* other, const tColliderInfo& rule) {
  KOVO_ASSERT(list != nullptr);
  KOVO_ASSERT(other != nullptr);
  // A handler may drop the manager's reference to this list during the loop.
  eng::RefPtr<CollisionList> otherHeld = other;
  for (size_t i = 0; i < list->getList().size(); ++i) {
    eng::RefPtr<ActorComponent> a = list->getList()[i];
    if (!a->isOwnerVisible()) continue;
    testMember(a.get(), other, rule);
    // Applied after the whole pass, so one push-out cannot change the position used against the
    // remaining members.
    a->resolveCollisions();
  }
}

void CollisionManager::testMember(ActorComponent* a, CollisionList* other, const tColliderInfo& rule) {
  const eng::RefPtr<eng::Node> aOwner = a->getOwner();
  // Box and transforms are computed once per member, which fits because push-outs are not applied
  // during the loop.
  const eng::Rect aBox = contentBox(aOwner);
  const eng::AffineTransform worldToOwner = aOwner->worldToNodeTransform();
  const eng::AffineTransform ownerToParent = aOwner->nodeToParentTransform();
  // A handler may take A's owner away: the owner is held, the test stops.
  for (size_t j = 0; j < other->getList().size() && a->getOwner() == aOwner; ++j) {
    eng::RefPtr<ActorComponent> b = other->getList()[j];
    const eng::Node* bOwner = b->getOwner();
    // Skips the member itself when a list is tested against its own type.
    if (!b->isOwnerVisible() || bOwner == aOwner) continue;
    // Maps B's content space through the world into A's, where A's box is axis-aligned.
    const eng::AffineTransform otherToOwner = bOwner->nodeToWorldTransform().concat(worldToOwner);
    if (!aBox.intersectsRect(otherToOwner.apply(contentBox(bOwner)))) continue;
    // Base positions live in the space of A's parent, hence the extra transform. Handlers run
    // after the push-out is added but before it moves A.
    if (rule.resolve) resolveCollision(a, b.get(), otherToOwner.concat(ownerToParent));
    if (rule.signal) rule.signal->emit(a, b.get());
  }
}

void CollisionManager::resolveCollision(ActorComponent* a, ActorComponent* b,
                                        const eng::AffineTransform& otherToBaseSpace) {
  const eng::Point p = a->getBasePosition();
  // If the previous position equals the current one, as in ActorComponent itself, the movement has
  // no length, crosses no edge and causes no push. Pushing needs a subclass that reports the
  // earlier position.
  const eng::Point q = a->getPrevBasePosition();
  const eng::Size size = b->getOwner()->getContentSize();
  const eng::Point bottomLeft = otherToBaseSpace.apply(eng::Point{0, 0});
  const eng::Point topRight = otherToBaseSpace.apply(eng::Point{size.width, size.height});
  const eng::Point bottomRight = otherToBaseSpace.apply(eng::Point{size.width, 0});
  const eng::Point topLeft = otherToBaseSpace.apply(eng::Point{0, size.height});
  pushOutOfEdge(a, q, p, bottomLeft, bottomRight);
  pushOutOfEdge(a, q, p, bottomRight, topRight);
  pushOutOfEdge(a, q, p, topRight, topLeft);
  pushOutOfEdge(a, q, p, topLeft, bottomLeft);
}
