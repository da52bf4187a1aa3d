/*
 * Reads a required delay and, when the event fires, moves the actor's clock just past the event
 * and holds it there.
 */
#include "data/KovoEventDesc_Delay.h"

#include "actors/KovoActor.h"
#include "data/KovoActionDesc.h"
#include "data/KovoDictionary.h"
#include "engine/core/Assert.h"

bool KovoEventDesc_Delay::initWithDictionary(KovoDictionary* dictionary, const std::string& name,
                                             const std::string& fileName) {
  if (!KovoEventDesc::initWithDictionary(dictionary, name, fileName)) return false;
  bool hasDelay = dictionary->getFloat("Delay", &delay_);
  KOVO_ASSERT(hasDelay);
  return true;
}

void KovoEventDesc_Delay::activate(KovoActionDesc* action, KovoActor* actor) {
  if (delay_ <= 0) return;
  // Just past this event, so it does not fire again when the clock resumes.
  constexpr float kPastEvent = 1.0f / 8388608.0f;  // 2^-23
  // getTime is a fraction of the action's duration: 0.5 in a 2 second action sets the clock a hair
  // past 1 second.
  actor->getAnimate()->setTime((getTime() + kPastEvent) * action->getDuration());
  actor->getAnimate()->setDelay(delay_);
}
