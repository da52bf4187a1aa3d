-- Watches the sparring level once the splash screen has gone: both fighters
-- strike again, a picture is saved (where FIGHT_SHOT names) while the impact
-- and the damage numbers show, then the dummy must die.
local function levelHas(code)
  local ok, result = pcall(scenario.level_eval, "return " .. code)
  return ok and result
end

scenario.wait_until(function() return levelHas("dummy ~= nil") end, 900)
scenario.frames(240)
scenario.level_eval("strike()")
scenario.wait_until(function() return levelHas("sparrer:getHealth() < 100") end, 60)
scenario.wait_until(function() return levelHas("not dummy:isAlive()") end, 60)
scenario.frames(6)
scenario.screenshot(os.getenv("FIGHT_SHOT") or "fight.png")
scenario.wait_until(function() return levelHas("dummy:isDead()") end, 400)
