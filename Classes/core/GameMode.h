#pragma once

// The marker lets the binding generator read this enumeration straight from
// this header, so scripts see the same values as the game.
// tolua_begin

enum tKovoGameModeType {
  kKovoGameMode_Story = 0,
  kKovoGameMode_Arena = 1,
  kKovoGameMode_MAX = 2,
};

// tolua_end
