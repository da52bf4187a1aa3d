/*
 * Turns a script's delete into the actor's own removal from play.
 */
#include "actors/ActorScriptCalls.h"

#include "actors/KovoActor.h"

namespace kovo::script {

void deleteKovoActor(KovoActor* self) { self->removeFromCollisionManager(); }

}  // namespace kovo::script
