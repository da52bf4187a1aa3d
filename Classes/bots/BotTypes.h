#pragma once

// The markers let the binding generator read these enumerations straight
// from this header, so scripts see the same values as the game.
// tolua_begin

// Where a queued bot enters the screen.
enum tSpawnDir {
  kSpawnDir_Left = 0,
  kSpawnDir_Right = 1,
  kSpawnDir_Random = 2,
  kSpawnDir_MAX = 3,  // inside the queue item's rectangle instead of at an edge
};

// The bot events a level script can be called back on.
enum tBotTriggerEventType {
  kBotTrigger_Spawned = 0,
  kBotTrigger_Killed = 1,
  kBotTrigger_Died = 2,
  kBotTrigger_ReachedTarget = 3,
  kBotTrigger_Stunned = 4,
  kBotTrigger_StunnedFinished = 5,
  kBotTrigger_Grabbed = 6,
  kBotTrigger_GrabbedFinished = 7,
  kBotTrigger_MAX = 8,  // count
};

// tolua_end
