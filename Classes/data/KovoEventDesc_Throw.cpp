/*
 * Finishes a grab: activate finds the victim through the thrower's linked animation, damages it,
 * starts its thrown action and reports the hit. With no linked actor nothing happens.
 */
#include "data/KovoEventDesc_Throw.h"

#include <cstdio>

#include "actors/KovoActor.h"
#include "data/KovoDictionary.h"
#include "effects/KovoImpact.h"
#include "vantu_common/core/GameManager.h"

bool KovoEventDesc_Throw::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                             const std::string& fileName) {
  if (!KovoEventDesc::initWithDictionary(dictionary, name, fileName)) return false;
  dictionary->getBool("ThrowBack", &throwBack_);
  dictionary->getFloat("Damage", &damage_);
  return true;
}

void KovoEventDesc_Throw::activate(KovoActionDesc* action, KovoActor* thrower) {
  KovoAnimate* held = thrower->getAnimate()->getLinkedOtherAnimate();
  KovoActor* victim = held ? held->getActor() : nullptr;
  if (!victim) return;
  // Keeps the victim alive through the damage and the signal, since it is used until the last
  // line.
  eng::RefPtr<KovoActor> keep(victim);
  victim->doTakeDamage(damage_, {}, {}, kAttackType_Throw, false);
  if (throwBack_) {
    // A throw back turns the victim around before its action starts.
    victim->setFacingDir(victim->getFacingDir() == kFacingDir_Left ? kFacingDir_Right : kFacingDir_Left);
    victim->doAction(kKAT_ThrownBack, true);
    victim->setBasePosition({victim->getBasePosition().x, thrower->getBasePosition().y - 0.001f});
  } else {
    victim->doAction(kKAT_Thrown, true);
  }
  // Emitted before the damage check below, so listeners also hear of a throw that deals no damage.
  thrower->getHitActorSignal().emit(action, victim, eng::Point{}, damage_);
  GameManager* game = GameManager::getInstance();
  ObjectPool* impacts = KovoActor::getImpactsPool();
  if (damage_ <= 0 || !impacts || !game || !game->getGameLayer()) return;
  char text[16];
  // Shows a tenth of the damage without its fraction: 255 reads "25", and anything below 10 reads
  // "0".
  std::snprintf(text, sizeof text, "%d", static_cast<int>(damage_ * 0.1f));
  KovoImpact::showFromPool(impacts, game->getGameLayer(), victim->getCollisionBoundsInParentSpace(), {}, text, false);
}
