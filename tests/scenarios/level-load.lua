-- assets: tests/content/levels
-- level: fixture-level
-- A level asked for at the end of start-up loads two frames later (after
-- the idle frame) in a fresh script state, and its init gets false.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

local function levelLoaded()
  return scenario.level_eval("return initCalls ~= nil")
end

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
expect.logged("Starting level 'fixture-level' from the command line")
assert(not levelLoaded(), "the level loaded in the frame that asked for it")

scenario.frames(1)
assert(not levelLoaded(), "the level loaded in the idle frame")

scenario.frames(1)
assert(levelLoaded(), "the level did not load in the frame after the idle frame")
local calls, restarting = scenario.level_eval("return #initCalls, initCalls[1]")
expect.equal(calls, 1, "init calls")
expect.equal(restarting, false, "init's restarting flag")
expect.equal(scenario.level_eval("return game():getGameMode()"), 0, "game mode of a story level")

-- The level keeps running without loading again.
scenario.frames(120)
expect.equal(scenario.level_eval("return #initCalls"), 1, "init calls two seconds later")
