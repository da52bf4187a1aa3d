-- Checks shared by the scenarios. Failures name the scenario's line (the
-- caller of these functions), not this file's.
--   local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
--   local expect = dofile(here .. "lib/expect.lua")
local expect = {}

-- Index of the first log line since start that contains text, or nil.
function expect.log_index(text)
  for index, line in ipairs(scenario.log()) do
    if line:find(text, 1, true) then return index end
  end
  return nil
end

function expect.logged(text)
  if not expect.log_index(text) then error("not in the log: " .. text, 2) end
end

function expect.not_logged(text)
  local index = expect.log_index(text)
  if index then error("unexpected log line " .. index .. ": " .. scenario.log()[index], 2) end
end

-- A condition for scenario.wait_until: a log line contains text.
function expect.in_log(text)
  return function() return expect.log_index(text) ~= nil end
end

function expect.equal(actual, expected, what)
  if actual ~= expected then
    error(string.format("%s: expected %s, got %s", what, tostring(expected), tostring(actual)), 2)
  end
end

return expect
