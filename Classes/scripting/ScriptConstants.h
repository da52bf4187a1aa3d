#pragma once

// The marker lets the binding generator read these constants straight from
// this header, so scripts see the same values as the game.
// tolua_begin

enum {
  // A bound function received no script function argument (its stack index).
  KOVOSCRIPTFUNC_NULL = 0,
  // No reference to a script function.
  KOVOSCRIPTREF_NULL = -1,
};

// tolua_end
