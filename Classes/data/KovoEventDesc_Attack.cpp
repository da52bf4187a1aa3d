/*
 * Loads an attack event and resolves it as a box test against the actors in the collision lists.
 * activate moves the box into world space and passes it through hitList, first over the opposing
 * list and then, with friendly fire on, over the attacker's own. hitCandidate filters each actor,
 * deals the damage and shows the impact. One reached actor in either list is enough for the hit
 * sound and the inherited delay; with none, the attacker is told of the miss.
 */
#include "data/KovoEventDesc_Attack.h"

#include <cmath>
#include <cstdio>

#include "actors/KovoActor.h"
#include "data/KovoActionDesc.h"
#include "data/KovoActorDesc.h"
#include "data/KovoDictionary.h"
#include "effects/KovoImpact.h"
#include "engine/core/Assert.h"
#include "progress/SFXManager.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/core/GameManager.h"
#include "vantu_common/debug/DebugDraw.h"

bool KovoEventDesc_Attack::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                              const std::string& fileName) {
  if (!KovoEventDesc_Delay::initWithDictionary(dictionary, name, fileName)) return false;
  if (!readBounds(dictionary, fileName, &bounds_)) return false;
  // An unknown type text trips the assertion but does not return false here; attackType_ keeps the
  // value it had.
  if (!readAttackType(dictionary)) KOVO_ASSERT_BOX();
  dictionary->getFloat("DamageMod", &damageMod_);
  bool knockOut = false;
  // Read after "AttackType" so that it wins: "Stun" with "KO" true ends as KO, while "KO" false
  // leaves Stun in place.
  if (dictionary->getBool("KO", &knockOut) && knockOut) attackType_ = kAttackType_KO;
  return true;
}

bool KovoEventDesc_Attack::readAttackType(const KovoDictionary* dictionary) {
  std::string text;
  if (!dictionary->getString("AttackType", &text)) return true;
  if (text == "Normal") {
    attackType_ = kAttackType_Normal;
  } else if (text == "KO") {
    attackType_ = kAttackType_KO;
  } else if (text == "Stun") {
    attackType_ = kAttackType_Stun;
  } else {
    return false;
  }
  return true;
}

namespace {

// Call it only for boxes that intersect. Spans 0 to 10 and 6 to 20 give start 6 and width 4, but 0
// to 10 and 15 to 20 would give width -5.
eng::Rect overlapOf(const eng::Rect& a, const eng::Rect& b) {
  const float minX = std::max(a.getMinX(), b.getMinX());
  const float minY = std::max(a.getMinY(), b.getMinY());
  return {minX, minY, std::min(a.getMaxX(), b.getMaxX()) - minX, std::min(a.getMaxY(), b.getMaxY()) - minY};
}

// Outlines a world-space box for `seconds` when collision boxes are shown.
void drawDebugBox(const eng::Rect& worldBox, float seconds) {
  GameManager* game = GameManager::getInstance();
  if (!game || !game->getShowCollisionBoxes() || !game->getDebugDraw()) return;
  DebugDraw* debug = game->getDebugDraw();
  debug->drawRect(debug->worldToNodeTransform().apply(worldBox), seconds);
}

void showImpact(const eng::Rect& worldOverlap, const eng::Point& direction, float damage) {
  GameManager* game = GameManager::getInstance();
  ObjectPool* impacts = KovoActor::getImpactsPool();
  if (!impacts || !game || !game->getGameLayer()) return;
  eng::Node* layer = game->getGameLayer();
  // The cast drops the fraction, so a damage of 12.9 is shown as "12".
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(damage));
  KovoImpact::showFromPool(impacts, layer, layer->worldToNodeTransform().apply(worldOverlap), direction, text, true);
}

}  // namespace

void KovoEventDesc_Attack::activate(KovoActionDesc* action, KovoActor* attacker) {
  const eng::Rect box = boxInWorld(getBounds(), attacker);
  drawDebugBox(box, 2);
  CollisionList* opponents = collisionList(opposingCollisionType(attacker->getCollisionType()));
  // With friendly fire off this stays null, which hitList takes as no hit.
  CollisionList* own = friendlyFire_ ? collisionList(attacker->getCollisionType()) : nullptr;
  bool hit = hitList(action, attacker, opponents, box);
  // The comparison keeps one list from being walked twice, which would hurt its actors twice. The
  // own list is walked even when an opponent was already hit.
  if (own != opponents && hitList(action, attacker, own, box)) hit = true;
  if (!hit) {
    attacker->onMissedAttack(action);
    return;
  }
  KovoActorDesc* desc = action->getActorDesc();
  if (desc && !desc->getDefaultAttackHitSFX().empty())
    if (SFXManager* sfx = SFXManager::sharedSFXManager()) sfx->playSFX(desc->getDefaultAttackHitSFX());
  // Runs once after both lists are done, so the hold does not grow with the number of actors hit.
  KovoEventDesc_Delay::activate(action, attacker);
}

bool KovoEventDesc_Attack::hitList(KovoActionDesc* action, KovoActor* attacker, CollisionList* list,
                                   const eng::Rect& box) {
  if (!list) return false;
  bool hit = false;
  // A victim's death may take members off the list: walk it by index.
  for (size_t i = 0; i < list->getList().size(); ++i) {
    KovoActor* target = KovoActor::toKovoActor(list->getList()[i]->getOwner());
    if (target && hitCandidate(action, attacker, target, box)) hit = true;
  }
  return hit;
}

bool KovoEventDesc_Attack::hitCandidate(KovoActionDesc* action, KovoActor* attacker, KovoActor* target,
                                        const eng::Rect& box) {
  // The attacker can meet itself in its own list, so it is ruled out first.
  if (target == attacker || !target->canTakeDamage() || !withinFloorDepth(attacker, target)) return false;
  // A floored target can be reached only by a ground attack.
  if (target->isActionTypeOf(kKAT_Floored, false) && action->getType() != kKAT_GroundAttack) return false;
  const eng::Rect targetBox = target->getCollisionBoundsInWorldSpace();
  drawDebugBox(targetBox, 0.1f);
  if (!box.intersectsRect(targetBox)) return false;
  // Taking damage may drop the last other reference to the target, which is still passed to
  // onHitAttack below.
  eng::RefPtr<KovoActor> keep(target);
  const eng::Rect overlap = overlapOf(box, targetBox);
  const eng::Point hitPoint{overlap.getMidX(), overlap.getMidY()};
  const eng::Point direction = target->getBasePosition() - attacker->getBasePosition();
  KovoActorDesc* desc = action->getActorDesc();
  // Without an actor description the power is 0, yet the hit still goes through. With power 20 and
  // damageMod_ 1.5 the damage is 30.
  const float power = desc ? desc->getPower(attacker->getCharacterType(), action->getType()) : 0;
  const float damage = power * damageMod_;
  drawDebugBox(targetBox, 1);
  drawDebugBox(overlap, 1);
  if (target->doTakeDamage(damage, hitPoint, direction, attackType_, false)) {
    attacker->onHitAttack(action, target, hitPoint, damage);
    showImpact(overlap, direction, damage);
  }
  // True even when doTakeDamage refused the damage: the box reached the target, so the attack does
  // not count as a miss.
  return true;
}

// Asks for a standing target instead of looking at the action's type, and does not consult
// friendlyFire_, so the caller decides which actors to ask about.
bool KovoEventDesc_Attack::checkHitActor(KovoActionDesc* /*action*/, KovoActor* attacker, KovoActor* target) const {
  if (!attacker || !target || target == attacker || !target->isStanding() || !target->canTakeDamage()) return false;
  if (!withinFloorDepth(attacker, target)) return false;
  return boxInWorld(getBounds(), attacker).intersectsRect(target->getCollisionBoundsInWorldSpace());
}
