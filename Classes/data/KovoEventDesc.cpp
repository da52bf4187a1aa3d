/*
 * Provides what the kinds of timed event share: loading the name and time, reading a box, and
 * helpers for geometry and collision lists. A subclass should run initWithDictionary before
 * readBounds, whose log lines use the name stored there. Boxes must go through pixelsToPoints
 * before boxInWorld, which adds an anchor measured in points.
 */
#include "data/KovoEventDesc.h"

#include <cmath>
#include <cstdio>

#include "actors/KovoActor.h"
#include "data/KovoDictionary.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

bool KovoEventDesc::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                       const std::string& fileName) {
  name_ = name;
  if (!dictionary->getFloat("Time", &time_)) {
    KOVO_LOG("%s: event '%s' has no \"Time\"", fileName.c_str(), name.c_str());
    return false;
  }
  // Both ends are accepted: -1 and 1 load, 1.01 is refused, though time_ already holds it by then.
  if (time_ < -1.0f || time_ > 1.0f) {
    KOVO_LOG("KovoEventDesc::initWithTime - Invalid time %.2f\n", time_);
    return false;
  }
  return true;
}

void KovoEventDesc::activate(KovoActionDesc* /*action*/, KovoActor* /*actor*/) {
  // A negated string literal is always false, so this assertion fails whenever it is evaluated.
  KOVO_ASSERT(!"this event kind has no activation");
}

bool KovoEventDesc::readBounds(const KovoDictionary* dictionary, const std::string& fileName,
                               eng::Rect* bounds) const {
  std::string text;
  if (!dictionary->getString("Bounds", &text)) {
    KOVO_LOG("%s: event '%s' has no \"Bounds\"", fileName.c_str(), name_.c_str());
    return false;
  }
  // Parsed into a local so that text with fewer than four numbers leaves the caller's rectangle
  // unchanged.
  eng::Rect box;
  if (std::sscanf(text.c_str(), "(%f,%f) (%f,%f)", &box.origin.x, &box.origin.y, &box.size.width,
                  &box.size.height) != 4) {
    KOVO_LOG("%s: event '%s' has a malformed \"Bounds\" '%s'", fileName.c_str(), name_.c_str(), text.c_str());
    return false;
  }
  *bounds = box;
  return true;
}

eng::Rect KovoEventDesc::pixelsToPoints(const eng::Rect& pixels) {
  float scale = eng::Director::getInstance()->getContentScaleFactor();
  // Avoids dividing by zero. At scale 2, a box of (10,20) (40,60) becomes (5,10) (20,30).
  if (scale <= 0) return pixels;
  return {pixels.origin.x / scale, pixels.origin.y / scale, pixels.size.width / scale, pixels.size.height / scale};
}

eng::Rect KovoEventDesc::boxInWorld(const eng::Rect& box, const KovoActor* actor) {
  eng::Rect local = box;
  // The shift must precede the transform, which expects node coordinates.
  local.origin += actor->getAnchorPointInPoints();
  return actor->nodeToWorldTransform().apply(local);
}

bool KovoEventDesc::withinFloorDepth(const KovoActor* a, const KovoActor* b) {
  constexpr float kMaxFloorDepth = 5;
  // The limit is inclusive: base heights 100 and 105 match, 100 and 106 do not.
  return std::fabs(a->getBasePosition().y - b->getBasePosition().y) <= kMaxFloorDepth;
}

CollisionList* KovoEventDesc::collisionList(unsigned collisionType) {
  GameManager* game = GameManager::getInstance();
  if (collisionType == 0 || !game || !game->getCollisionManager()) return nullptr;
  return game->getCollisionManager()->getCollisionList(collisionType);
}

unsigned KovoEventDesc::opposingCollisionType(unsigned collisionType) {
  constexpr unsigned kPlayerList = 1;
  constexpr unsigned kEnemyList = 2;
  // Any type other than the player's, 0 included, is pitted against the player list.
  return collisionType == kPlayerList ? kEnemyList : kPlayerList;
}
