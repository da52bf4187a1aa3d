/*
 * Makes fully transparent scenery boxes and enters each, through a component, in the game
 * manager's collision list for its type. The type is kept so that removal can find the same list
 * again.
 */
#include "actors/KovoCollision.h"

#include "engine/core/Log.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

namespace {

CollisionList* collisionListOfType(unsigned type) {
  GameManager* gameManager = GameManager::getInstance();
  CollisionManager* manager = gameManager ? gameManager->getCollisionManager() : nullptr;
  // Null without a game or collision manager and for type 0, so callers test the result.
  return manager && type > 0 ? manager->getCollisionList(type) : nullptr;
}

}  // namespace

KovoCollision* KovoCollision::create(tCollisionType collisionType) {
  auto* collision = new KovoCollision();
  return autoreleasedIfInitialised(collision, collision->init(collisionType));
}

bool KovoCollision::init(tCollisionType collisionType) {
  if (!initWithColor(eng::Color4B{0, 0, 0, 0})) return false;
  CollisionList* list = collisionListOfType(collisionType);
  if (!list) {
    KOVO_LOG("KovoCollision::init - no collision list of type %d", static_cast<int>(collisionType));
    return false;
  }
  ActorComponent* component = ActorComponent::create(this);
  list->addObject(component);
  collisionType_ = collisionType;
  return true;
}

void KovoCollision::removeFromCollisionManager() {
  ActorComponent* component = getCollisionComponent();
  if (!component) return;
  // The slot is emptied while the list still holds the component, which may be gone after the
  // removal.
  setCollisionComponent(nullptr);
  if (CollisionList* list = collisionListOfType(collisionType_)) list->removeObject(component);
}
