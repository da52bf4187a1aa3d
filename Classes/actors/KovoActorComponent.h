#pragma once

#include "vantu_common/collision/ActorComponent.h"

class KovoActor;

// The collision participant of a fighter: collisions move its base
// position (the feet on the floor), not the sprite's position.
class KovoActorComponent : public ActorComponent {
public:
  // A new autoreleased component, or null.
  static KovoActorComponent* create(KovoActor* actor);

  eng::Point getBasePosition() const override;
  eng::Point getPrevBasePosition() const override;
  void setBasePosition(const eng::Point& position) override;

private:
  KovoActor* actor() const;
};
