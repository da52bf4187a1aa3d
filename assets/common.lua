-- Shared helpers, run in every level's script state before the level's own
-- file. A level may replace any of them.

-- The game manager.
function game()
  return KovoGameManager:getSharedKovoGameManager()
end

function clamp(value, low, high)
  if value < low then return low end
  if value > high then return high end
  return value
end

function lerp(from, to, t)
  return from + (to - from) * t
end

-- fn wrapped so that only its first call runs; later calls return nothing.
function once(fn)
  local done = false
  return function(...)
    if done then return end
    done = true
    return fn(...)
  end
end

-- The persistent checkpoint (autosave) and the restart-only one; the named
-- global function finishes a restore and receives true.
function autosave(functionName)
  game():setCheckpoint(functionName or "")
end

function restartPoint(functionName)
  game():setRestartCheckpoint(functionName or "")
end
