#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FightTestSupport.h"

// Every allocation of this test program is counted while counting is on.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using NoAllocationTest = FightTest;

struct HitCounter : eng::Ref {
  int hits = 0;
  void onHit(KovoActionDesc*, KovoActor*, const eng::Point&, float) { ++hits; }
};

// Two fighters trading blows every frame: hits, reactions, hit-stops,
// impacts and health labels, all from what the level made up front.
TEST_F(NoAllocationTest, AFightAllocatesNothingPerFrame) {
  hero_->setGodMode(true);
  thug_->setGodMode(true);
  auto exchange = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Reactions push them apart; keep them in reach.
      hero_->setBasePosition({100, 100});
      thug_->setBasePosition({113, 100});
      hero_->doLightAttack();
      thug_->doLightAttack();
      frames(1);
    }
  };
  exchange(600);  // every pool and list reaches its working size
  HitCounter counter;
  hero_->getHitActorSignal().connect(&counter, &HitCounter::onHit);
  thug_->getHitActorSignal().connect(&counter, &HitCounter::onHit);
  gAllocations = 0;
  gCounting = true;
  exchange(600);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(counter.hits, 5);
}

}  // namespace
