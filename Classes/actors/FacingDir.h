#pragma once

// The marker lets the binding generator read this enumeration straight from
// this header, so scripts see the same values as the game.
// tolua_begin

// Sprites are drawn facing right; facing left mirrors them.
enum tFacingDir {
  kFacingDir_Left = 0,
  kFacingDir_Right = 1,
};

// tolua_end
