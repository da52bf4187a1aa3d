#pragma once

// The markers let the binding generator read these enumerations straight
// from this header, so scripts see the same values as the game.
// tolua_begin

// Which side a character fights on; selects the descriptor's stats.
enum tCharacterType {
  kCharacter_Player = 0,
  kCharacter_Enemy = 1,
  kCharacter_MAX = 2,
};

// The stat elements points are spent on.
enum tRPGElementType {
  kRPG_Health = 0,
  kRPG_Power = 1,
  kRPG_Speed = 2,
  kRPG_Special = 3,
  kRPG_MAX = 4,  // also "no element"
};

enum tDifficultyType {
  kDifficulty_Easy = 0,
  kDifficulty_Normal = 1,
  kDifficulty_Hard = 2,
  kDifficulty_MAX = 3,  // also "cancelled"
};

// Stat points run from 0 to 10, so a stat display shows this many levels.
enum { MAX_NUM_RPG_LEVELS = 11 };

// tolua_end
