-- assets: tests/content/levels
-- level: fixture-level
-- level_eval runs code in the level's own state and copies its results into
-- the scenario's; an error there fails at the scenario's line.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
scenario.wait_until(function() return scenario.level_eval("return initCalls ~= nil") end, 10)

-- The states share nothing: a global set in one is not seen in the other.
scenario.level_eval("madeByTheScenario = 42")
expect.equal(madeByTheScenario, nil, "the level's global in the scenario's state")
expect.equal(scenario.level_eval("return madeByTheScenario"), 42, "a global set through level_eval")

local copied = scenario.level_eval("return {1, 'two', nested = {flag = true}, fn = print, node = Node:create()}")
expect.equal(copied[1], 1, "a number in a table")
expect.equal(copied[2], "two", "a string in a table")
expect.equal(copied.nested.flag, true, "a nested table")
expect.equal(copied.fn, "function", "a function, as its type name")
expect.equal(copied.node, "userdata", "an engine object, as its type name")
expect.equal(select("#", scenario.level_eval("return nil, false")), 2, "results counted with nils")

local ok, message = pcall(function() return scenario.level_eval("error('broken')") end)
expect.equal(ok, false, "level_eval of failing code")
assert(message:find("level-eval.lua:24: level_eval: level_eval:1: broken", 1, true), message)
