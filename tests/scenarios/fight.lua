-- assets: tests/content/levels
-- level: fixture-level
-- A fight: the hero's light attacks take a thug's health down only when he
-- is in reach, until the thug is beaten.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or ""
local expect = dofile(here .. "lib/expect.lua")

scenario.wait_until(expect.in_log("start-up stage 2: done"), 600)
-- The game runs (unpaused) once the level has loaded.
scenario.wait_until(function() return scenario.level_eval("return initCalls ~= nil") end, 10)

local game = KovoGameManager:getSharedKovoGameManager()
local kPlayerList, kEnemyList = 1, 2
local function fighter(file, side, list, x)
  local actor = KovoActor:createWithDesc(game:actorDescWithFile(file), side, list)
  assert(actor, file .. " makes no fighter")
  actor:addToCollisionManager()
  actor:setBasePosition(Point(x, 50))
  return actor
end

local hero = fighter("hero.plist", kCharacter_Player, kPlayerList, 100)
local thug = fighter("thug.plist", kCharacter_Enemy, kEnemyList, 160)
local full = thug:getHealth()
scenario.frames(2)

-- Out of reach: the punch hits nothing.
hero:doLightAttack()
scenario.frames(40)
expect.equal(thug:getHealth(), full, "the thug's health after a punch from afar")

-- In reach: one punch, one loss of health.
thug:setBasePosition(Point(110, 50))
scenario.frames(2)
hero:doLightAttack()
scenario.wait_until(function() return thug:getHealth() < full end, 40)

-- As a player would: walk up to him whenever he is knocked away, punch
-- whenever he is in reach, until he stays down.
scenario.wait_until(function()
  local gap = thug:getBasePosition().x - hero:getBasePosition().x
  if gap > 12 then
    hero:setMovementInput(Point(1, 0))
  else
    hero:setMovementInput(Point(0, 0))
    hero:doLightAttack()
  end
  return thug:isDead()
end, 3600)
assert(hero:isAlive(), "the hero went down in a fight where nobody hit him")
