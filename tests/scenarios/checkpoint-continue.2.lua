-- assets: tests/content/levels
-- continue
-- The second run continues the game saved by checkpoint-continue.1.lua:
-- the level comes back from the settings, its "init" runs as a restart, and
-- the checkpoint's function finishes the restore.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("Continuing the saved game"), 700)
expect.logged("Restart - Load levelScript: fixture-level")
expect.logged("Restart - Load checkpointFunction: onCheckpoint")
expect.logged("Restoring checkpoint via Lua function 'onCheckpoint'")
expect.equal(scenario.level_eval("return initCalls[1]"), true, "init told it restarts")
expect.equal(scenario.level_eval("return checkpointCalls[1]"), true, "checkpoint function told it restores")
-- The autosave that init asks for during the restore is ignored.
expect.not_logged("Restart - Save checkpointFunction: fromInit")
expect.equal(KovoGameManager:getSharedKovoGameManager():getGameMode(), kKovoGameMode_Story, "game mode")
