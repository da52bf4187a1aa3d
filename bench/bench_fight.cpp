// One frame of a fight: 50 enemies and the player punching, reacting and
// being pushed back into reach, with their stacks, physics, collision lists
// and attack tests; once without drawing and once drawn offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "tests/unit/Classes/actors/FightWorld.h"

namespace {

constexpr int kEnemies = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Counts the hits that land, to show the frames really fight.
struct HitCounter : eng::Ref {
  long hits = 0;
  void onHit(KovoActionDesc*, KovoActor*, const eng::Point&, float) { ++hits; }
};

struct Fight {
  Fight() : world("bench") {
    heroDesc = FightWorld::loadDesc("sparrer.plist");
    thugDesc = FightWorld::loadDesc("dummy.plist");
    player = join(heroDesc.get(), kCharacter_Player, FightWorld::kPlayerList, home(-1));
    for (int i = 0; i < kEnemies; ++i)
      enemies.push_back(join(thugDesc.get(), kCharacter_Enemy, FightWorld::kEnemyList, home(i)));
    // Connected once everyone has joined, so counter sees the hits of both sides.
    player->getHitActorSignal().connect(&counter, &HitCounter::onHit);
    for (auto& enemy : enemies) enemy->getHitActorSignal().connect(&counter, &HitCounter::onHit);
  }

  // The player in the middle, the enemies in rows around it.
  static eng::Point home(int i) {
    if (i < 0) return {240, 62};
    // Rows of ten, 9 points apart, with 2 points between rows: enemy 23 stands at x 200 + 3 * 9 =
    // 227 and y 60 + 2 * 2 = 64. The block spans x 200 to 281 and y 60 to 68, around the player at
    // (240, 62).
    return {200 + float(i % 10) * 9, 60 + float(i / 10) * 2};
  }

  static eng::RefPtr<KovoActor> join(KovoActorDesc* desc, tCharacterType side, unsigned list, eng::Point base) {
    eng::RefPtr<KovoActor> actor = FightWorld::spawn(desc, side, list, base, kFacingDir_Right);
    actor->setGodMode(true);
    return actor;
  }

  // Positions, facings and attacks are set first, then the game tick runs the actors, and the
  // collision tick comes last so that it works on where they ended up. Going home each frame
  // undoes the pushes of the frame before, which would otherwise spread the fighters out of reach.
  void frame() {
    player->setBasePosition(home(-1));
    player->doLightAttack();
    for (int i = 0; i < kEnemies; ++i) {
      enemies[size_t(i)]->setBasePosition(home(i));
      // Even enemies face right and odd ones left, so that 0 and 1, side by side in a row, face
      // each other.
      enemies[size_t(i)]->setNextFacingDir(i % 2 ? kFacingDir_Left : kFacingDir_Right);
      enemies[size_t(i)]->doLightAttack();
    }
    world.game->getGameTickSignal().emit(kFrame);
    world.collisions->tick(kFrame);
    eng::AutoreleasePool::getInstance().drain();
  }

  FightWorld world;
  HitCounter counter;
  eng::RefPtr<KovoActorDesc> heroDesc;
  eng::RefPtr<KovoActorDesc> thugDesc;
  eng::RefPtr<KovoActor> player;
  std::vector<eng::RefPtr<KovoActor>> enemies;
};

// Built on the first call and never deleted, so both benchmarks, and the repeated runs the library
// makes of each, share one world and go on from its current state.
Fight& fight() {
  static Fight* instance = new Fight();
  return *instance;
}

void BM_FightFrameHeadless(benchmark::State& state) {
  Fight& f = fight();
  const long before = f.counter.hits;
  for (auto _ : state) f.frame();
  // The counter runs on across runs, so only the hits since before count; the average then divides
  // by the iterations, and 300 hits in 100 frames show as 3.
  state.counters["hits"] = benchmark::Counter(double(f.counter.hits - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightFrameHeadless);

void BM_FightFrameDrawnOffscreen(benchmark::State& state) {
  Fight& f = fight();
  std::unique_ptr<eng::OffscreenTarget> target = eng::OffscreenTarget::create(960, 640);
  if (!target) {
    state.SkipWithError("no offscreen target");
    return;
  }
  eng::Renderer* renderer = target->getRenderer();
  for (auto _ : state) {
    f.frame();
    renderer->beginFrame({0, 0, 0, 255});
    // Scaled by two, the 960 by 640 target shows 480 by 320 points, with the player's x of 240 in
    // the middle.
    f.world.game->visit(renderer, eng::AffineTransform::scaling(2, 2), 1.0f);
    renderer->endFrame();
  }
}
BENCHMARK(BM_FightFrameDrawnOffscreen);

}  // namespace
