/*
 * Forwards a collision component's position calls to the actor that owns it, so collisions work on
 * the actor's own state and no copy is kept here.
 */
#include "actors/KovoActorComponent.h"

#include "actors/KovoActor.h"

KovoActorComponent* KovoActorComponent::create(KovoActor* actor) {
  auto* component = new KovoActorComponent();
  // A missing actor is refused before initialisation; either failure releases the new component.
  if (!actor || !component->initActorComponent(actor)) {
    component->release();
    return nullptr;
  }
  component->autorelease();
  return component;
}

KovoActor* KovoActorComponent::actor() const { return static_cast<KovoActor*>(getOwner()); }

eng::Point KovoActorComponent::getBasePosition() const { return actor()->getBasePosition(); }

eng::Point KovoActorComponent::getPrevBasePosition() const { return actor()->getPrevBasePosition(); }

void KovoActorComponent::setBasePosition(const eng::Point& position) { actor()->setBasePosition(position); }
