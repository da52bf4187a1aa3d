-- The second run, with the data folder of stat-points-persist.1.lua.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
local hero = KovoGameManager:getSharedKovoGameManager():actorDescWithFile("hero.plist")
expect.equal(hero:getNumRPGPoints(kRPG_Power), 1, "power points saved by the previous run")
expect.equal(hero:getNumRPGPoints(kRPG_Speed), 0, "speed points nobody earned")
