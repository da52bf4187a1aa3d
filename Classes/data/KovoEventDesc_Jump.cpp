/*
 * Loads a required force vector and hands it to the actor's applyForce when the event fires; the
 * action that fired it plays no part.
 */
#include "data/KovoEventDesc_Jump.h"

#include "actors/KovoActor.h"
#include "data/KovoDictionary.h"
#include "engine/core/Assert.h"

bool KovoEventDesc_Jump::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                            const std::string& fileName) {
  if (!KovoEventDesc::initWithDictionary(dictionary, name, fileName)) return false;
  bool hasForce = dictionary->getPoint("Force", &force_);
  KOVO_ASSERT(hasForce);
  return true;
}

void KovoEventDesc_Jump::activate(KovoActionDesc* /*action*/, KovoActor* actor) { actor->applyForce(force_); }
