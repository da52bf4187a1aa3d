-- Two fixture fighters trade blows: the dummy's quick punch lands first,
-- the sparrer's heavy blow goes on through it (it cannot be stopped) and
-- the dummy, already weak, goes down and stays down.
local kPlayerList, kEnemyList = 1, 2
-- There is no camera here: the level zooms the world about its centre,
-- where the fighters stand.
local kZoom = 3

local function spawn(file, side, list)
  local game = KovoGameManager:getSharedKovoGameManager()
  local actor = KovoActor:createWithDesc(game:actorDescWithFile(file), side, list)
  actor:addToCollisionManager()
  return actor
end

local function place(actor, x, facing)
  actor:reset()
  actor:setBasePosition(Point(x, 300))
  actor:setFacingDir(facing)
  actor.NextFacingDir = facing
end

-- Both fighters back on their marks, then both strike at once.
function strike()
  place(sparrer, 474, kFacingDir_Right)
  place(dummy, 487, kFacingDir_Left)
  dummy:setHealth(5)
  sparrer:doHeavyAttack()
  dummy:doLightAttack()
  print("sparring: both fighters strike")
end

function init(restarting)
  sparrer = spawn("sparrer.plist", kCharacter_Player, kPlayerList)
  dummy = spawn("dummy.plist", kCharacter_Enemy, kEnemyList)
  sparrer:getParent():getParent():setScale(kZoom)
  strike()
end
