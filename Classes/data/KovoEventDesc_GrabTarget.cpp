/*
 * Lets opposing actors grab the event's owner. activate walks the opposing collision list, filters
 * it by action, facing, depth and box, then puts both actors into their grab actions, links their
 * animations and moves the grabber beside the owner.
 */
#include "data/KovoEventDesc_GrabTarget.h"

#include "actors/KovoActor.h"
#include "engine/scene/Director.h"
#include "vantu_common/collision/CollisionList.h"

bool KovoEventDesc_GrabTarget::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                                  const std::string& fileName) {
  return KovoEventDesc::initWithDictionary(dictionary, name, fileName) && readBounds(dictionary, fileName, &bounds_);
}

void KovoEventDesc_GrabTarget::activate(KovoActionDesc* /*action*/, KovoActor* owner) {
  CollisionList* grabbers = collisionList(opposingCollisionType(owner->getCollisionType()));
  if (!grabbers) return;
  const eng::Rect box = boxInWorld(getBounds(), owner);
  // Grabbing changes stacks, not the list; walk it by index all the same.
  for (size_t i = 0; i < grabbers->getList().size(); ++i) {
    KovoActor* grabber = KovoActor::toKovoActor(grabbers->getList()[i]->getOwner());
    if (!grabber || grabber == owner || !grabber->isActionTypeOf(kKAT_Walk, false)) continue;
    // Equal facing means the two are not face to face, so no grab starts.
    if (grabber->getFacingDir() == owner->getFacingDir() || !withinFloorDepth(grabber, owner)) continue;
    if (!box.intersectsRect(grabber->getCollisionBoundsInWorldSpace())) continue;
    // The stun is ended before the owner is asked to enter its grabbed action.
    owner->getAnimate()->stopActionsOfType(kKAT_Stunned);
    if (!owner->doAction(kKAT_Grabbed, false)) continue;
    if (!grabber->doAction(kKAT_Grab, false)) continue;
    // The grab holds until either side of the pair lets go.
    constexpr float kHoldUntilReleased = 100;
    grabber->getAnimate()->setDelay(kHoldUntilReleased);
    // Linked in both directions, so either actor can find its partner through its own animation.
    grabber->getAnimate()->linkActiveAction(owner->getAnimate());
    owner->getAnimate()->linkActiveAction(grabber->getAnimate());
    const float boxRightPixels = (bounds_.origin.x + bounds_.size.width);
    const eng::Point base = owner->getBasePosition();
    // With a box from 10 to 40 and scale 1 the grabber stands 40 left of the owner; a negative
    // scale puts it on the right. The small y step keeps the two bases from being equal.
    grabber->setBasePosition({base.x - boxRightPixels * grabber->getScaleX(), base.y - 0.001f});
  }
}
