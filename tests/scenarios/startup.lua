-- Start-up as the game runs it: the splash opens, then one frame for each of
-- the two stages and an idle frame, and the game stays on its title.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

-- The scenario starts before the first frame: the splash is up, no stage has run.
assert(KovoGameManager:getSharedKovoGameManager(), "the game manager exists before the first frame")
expect.not_logged("start-up stage")

-- Nothing more starts until the splash has finished opening.
local opening = scenario.wait_until(expect.in_log("start-up stage 1: done"), 600)
assert(opening > 1, "stage 1 ran before the splash had opened")
expect.not_logged("start-up stage 2")

scenario.frames(1)
expect.logged("start-up stage 2: done")
expect.logged("title screen skipped")

-- The idle frame, then the running game: no stage runs again.
local lines = #scenario.log()
scenario.frames(1)
expect.equal(#scenario.log(), lines, "log lines after the idle frame")
scenario.frames(60)
expect.equal(#scenario.log(), lines, "log lines a second later")
