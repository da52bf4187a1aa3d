-- Stat points a character earns are saved in the data folder and are there
-- again in the next run of the game (stat-points-persist.2.lua).
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
local hero = KovoGameManager:getSharedKovoGameManager():actorDescWithFile("hero.plist")
expect.equal(hero:getNumRPGPoints(kRPG_Power), 0, "power points in a fresh data folder")
assert(hero:increaseRPGPoints(kRPG_Power), "no power point could be added")
hero:saveRPGPoints()
