-- Fails on purpose after a few frames: the harness must name this file and
-- line 5, print a traceback and exit 1.
scenario.frames(3)
local door_open = false
if not door_open then scenario.fail("the door stayed shut") end
