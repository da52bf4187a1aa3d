-- A level for tests: it records what the game calls.
initCalls = {}
checkpointCalls = {}

function init(restarting)
  table.insert(initCalls, restarting)
  print("fixture-level init, restarting: " .. tostring(restarting))
  -- A restore must not take a new snapshot from here.
  if restarting then autosave("fromInit") end
end

function onCheckpoint(restoring)
  table.insert(checkpointCalls, restoring)
end
