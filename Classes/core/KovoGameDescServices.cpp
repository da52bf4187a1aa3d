/*
 * Passes each question on to the game manager when asked, so descriptors see its current tables,
 * mode and difficulty.
 */
#include "core/KovoGameDescServices.h"

#include "core/KovoGameManager.h"

const CharacterSetups* KovoGameDescServices::getPlayerSetups() const { return manager_.getPlayerSetups(); }

const CharacterSetups* KovoGameDescServices::getEnemySetups() const { return manager_.getEnemySetups(); }

float KovoGameDescServices::getEnemyRPGProgress() const { return manager_.getEnemyRPGProgress(); }
