/*
 * Runs a single frame tick with a collision manager attached and checks whether a moving object is
 * pushed back from a wall. SetUp places the wall and the mover in two separate lists. The test
 * then sets the two pause flags and ticks the game manager, never the collision manager itself, so
 * a corrected position shows that the tick reached the collision tests.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

namespace {

// A participant that stepped from x 95 to x 105 this frame.
class SteppingComponent : public ActorComponent {
public:
  eng::Point getPrevBasePosition() const override { return {95, getBasePosition().y}; }
};

struct TickCase {
  bool paused;
  bool tempPaused;
  bool tested;
};

class GameManagerCollisionTest : public testing::TestWithParam<TickCase> {
protected:
  void SetUp() override {
    auto* collisions = CollisionManager::create(gameManager.get());
    gameManager->setCollisionManager(collisions);
    auto* movers = CollisionList::create("movers", 1);
    auto* walls = CollisionList::create("walls", 16);
    movers->addCollider(16, true, nullptr);
    collisions->addCollisionList(movers);
    collisions->addCollisionList(walls);
    // The wall spans x 100 to 150. The mover goes from 95 to 105, so it crosses the left edge
    // within the frame.
    walls->addObject(ActorComponent::create(node({100, 0, 50, 100})));
    mover->initActorComponent(node({105, 50, 10, 10}));
    movers->addObject(mover.get());
  }
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  eng::Node* node(const eng::Rect& box) {
    eng::Node* node = eng::Node::create();
    node->setPosition(box.origin);
    node->setContentSize(box.size);
    return node;
  }

  eng::RefPtr<GameManager> gameManager = eng::RefPtr<GameManager>::adopt(new GameManager());
  eng::RefPtr<SteppingComponent> mover = eng::makeRef<SteppingComponent>();
};

TEST_P(GameManagerCollisionTest, TheFrameTickTestsCollisionsOnlyWhenTheGameRuns) {
  gameManager->setPaused(GetParam().paused);
  gameManager->setTempPaused(GetParam().tempPaused);
  gameManager->tick(1.0f / 60);
  // When tested, the mover ends just short of the wall's edge at 100. Otherwise it keeps the 105
  // that SetUp gave it.
  EXPECT_NEAR(mover->getBasePosition().x, GetParam().tested ? 99.999f : 105.0f, 1e-4f);
}

// Either flag alone is enough to stop the collision tests.
INSTANTIATE_TEST_SUITE_P(PauseFlags, GameManagerCollisionTest,
                         testing::Values(TickCase{false, false, true}, TickCase{true, false, false},
                                         TickCase{false, true, false}));

}  // namespace
