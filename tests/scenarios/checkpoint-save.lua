-- assets: tests/content/levels
-- level: fixture-level
-- An autosave from a level stores every checkpoint value in the settings,
-- with the checkpoint function's name.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
scenario.wait_until(function() return scenario.level_eval("return initCalls ~= nil") end, 10)
expect.not_logged("Restart - Save")

scenario.level_eval('autosave("onCheckpoint")')
for _, line in ipairs({
  "Restart - Save levelScript: fixture-level",
  "Restart - Save backdropFile: ",
  "Restart - Save checkpointFunction: onCheckpoint",
  "Restart - Save triggerStates: ",
  "Restart - Save timeInLevel: ",
  "Restart - Save storyDifficultyLevel: 0",
}) do
  expect.logged(line)
end
-- Saving is not restoring: the checkpoint function has not run.
expect.equal(scenario.level_eval("return #checkpointCalls"), 0, "checkpoint function calls")
