-- An arena level for tests: its name selects the arena mode.
function init(restarting)
  arenaStarted = true
end
