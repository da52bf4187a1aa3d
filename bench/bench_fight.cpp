// One frame of a fight: 50 enemies and the player punching, reacting and
// being pushed back into reach, with their stacks, physics, collision lists
// and attack tests; once without drawing and once drawn offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "actors/KovoActor.h"
#include "data/CharacterSetups.h"
#include "data/KovoActorDesc.h"
#include "data/KovoDescServices.h"
#include "effects/KovoImpact.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "vantu_common/collision/CollisionList.h"
#include "vantu_common/collision/CollisionManager.h"
#include "vantu_common/core/GameManager.h"

namespace {

constexpr int kEnemies = 50;
constexpr float kFrame = 1.0f / 60.0f;

class BenchServices : public KovoDescServices {
public:
  BenchServices()
      : player_(CharacterSetups::create("character-setup-player.csv")),
        enemy_(CharacterSetups::create("character-setup-enemy.csv")) {}
  const CharacterSetups* getPlayerSetups() const override { return player_.get(); }
  const CharacterSetups* getEnemySetups() const override { return enemy_.get(); }

private:
  eng::RefPtr<CharacterSetups> player_;
  eng::RefPtr<CharacterSetups> enemy_;
};

struct Fight {
  Fight() {
    auto& files = eng::FileUtils::getInstance();
    files.setBuiltinRoot(KOVO_SOURCE_DIR "/assets");
    files.addSearchRoot(KOVO_SOURCE_DIR "/tests/content/fighters");
    const auto folder = std::filesystem::temp_directory_path() / "kovo-bench-fight";
    std::filesystem::create_directories(folder);
    files.setWritablePath(folder.string());
    eng::Settings::getInstance().open((folder / eng::Settings::kFileName).string());
    services = std::make_unique<BenchServices>();
    KovoDescServices::setShared(services.get());
    game = eng::RefPtr<GameManager>::adopt(new GameManager());
    game->init();
    collisions = CollisionManager::create(game.get());
    game->setCollisionManager(collisions.get());
    collisions->addCollisionList(CollisionList::create("player", 1));
    collisions->addCollisionList(CollisionList::create("enemy", 2));
    impacts = KovoImpact::createPool(10);
    KovoActor::setImpactsPool(impacts.get());
    heroDesc = eng::makeRef<KovoActorDesc>();
    heroDesc->initWithFile("sparrer.plist");
    thugDesc = eng::makeRef<KovoActorDesc>();
    thugDesc->initWithFile("dummy.plist");
    player = join(heroDesc.get(), kCharacter_Player, 1, home(-1));
    for (int i = 0; i < kEnemies; ++i) enemies.push_back(join(thugDesc.get(), kCharacter_Enemy, 2, home(i)));
  }

  // The player in the middle, the enemies in rows around it.
  static eng::Point home(int i) {
    if (i < 0) return {240, 100};
    return {200 + float(i % 10) * 9, 60 + float(i / 10) * 2};
  }

  eng::RefPtr<KovoActor> join(KovoActorDesc* desc, tCharacterType side, unsigned list, eng::Point base) {
    eng::RefPtr<KovoActor> actor = KovoActor::createWithDesc(desc, side, list);
    actor->addToCollisionManager();
    actor->setBasePosition(base);
    actor->setGodMode(true);
    return actor;
  }

  void frame() {
    player->setBasePosition(home(-1));
    player->doLightAttack();
    for (int i = 0; i < kEnemies; ++i) {
      enemies[size_t(i)]->setBasePosition(home(i));
      enemies[size_t(i)]->setNextFacingDir(i % 2 ? kFacingDir_Left : kFacingDir_Right);
      enemies[size_t(i)]->doLightAttack();
    }
    game->getGameTickSignal().emit(kFrame);
    collisions->tick(kFrame);
    eng::AutoreleasePool::getInstance().drain();
  }

  std::unique_ptr<BenchServices> services;
  eng::RefPtr<GameManager> game;
  eng::RefPtr<CollisionManager> collisions;
  eng::RefPtr<ObjectPool> impacts;
  eng::RefPtr<KovoActorDesc> heroDesc;
  eng::RefPtr<KovoActorDesc> thugDesc;
  eng::RefPtr<KovoActor> player;
  std::vector<eng::RefPtr<KovoActor>> enemies;
};

Fight& fight() {
  static Fight* instance = new Fight();
  return *instance;
}

void BM_FightFrameHeadless(benchmark::State& state) {
  Fight& f = fight();
  for (auto _ : state) f.frame();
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
    f.game->visit(renderer, eng::AffineTransform::scaling(2, 2), 1.0f);
    renderer->endFrame();
  }
}
BENCHMARK(BM_FightFrameDrawnOffscreen);

}  // namespace
