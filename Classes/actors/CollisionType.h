#pragma once

// The game's collision lists; each type is one bit.
enum tCollisionType {
  kCollisionType_None = 0,
  kCollisionType_Player = 1,
  kCollisionType_Enemy = 2,
  kCollisionType_Sign = 4,
  kCollisionType_Backdrop = 8,
  kCollisionType_Bounds = 16,
  kCollisionType_Trigger = 32,
};
