-- assets: tests/content/levels
-- level: fixture-level
-- The first run: the level autosaves. checkpoint-continue.2.lua continues
-- from it in a second run of kovo with the same data folder.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
scenario.wait_until(function() return scenario.level_eval("return initCalls ~= nil") end, 10)
scenario.frames(30)
scenario.level_eval('autosave("onCheckpoint")')
expect.logged("Restart - Save levelScript: fixture-level")
expect.logged("Restart - Save checkpointFunction: onCheckpoint")
