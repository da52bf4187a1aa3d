/*
 * Checks that a filled object pool hands out and takes back its objects without allocating memory.
 * Each case fills a pool with ten items, either from a ready array or by pushing them one at a
 * time, and then counts allocations over three full rounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "vantu_common/pool/ObjectPool.h"
#include "vantu_common/support/AllocationCounter.h"
#include "vantu_common/support/AllocationCounter.inc"

namespace {

class Item : public eng::Ref {};

struct PoolMaking {
  const char* name;
  bool joinOneByOne;  // made empty and every object pushed in, as labels do
};

class ObjectPoolAllocationTest : public testing::TestWithParam<PoolMaking> {};

TEST_P(ObjectPoolAllocationTest, TakingAndReturningEveryObjectAllocatesNothing) {
  eng::Array* objects = eng::Array::create();
  ObjectPool* pool = GetParam().joinOneByOne ? ObjectPool::create(eng::Array::create()) : nullptr;
  for (int i = 0; i < 10; ++i) {
    auto item = eng::makeRef<Item>();
    if (pool)
      pool->push(item.get());
    else
      objects->addObject(item.get());
  }
  if (!pool) pool = ObjectPool::create(objects);

  // Starts after the pool is filled, so allocations made while filling it are not counted.
  allocation::Counter counter;
  for (int round = 0; round < 3; ++round) {
    // A plain stack array, because a growing container would add allocations of its own to the
    // count.
    eng::Ref* taken[10];
    for (eng::Ref*& object : taken) object = pool->pop();
    for (eng::Ref* object : taken) pool->push(object);
  }
  EXPECT_EQ(counter.made(), 0u);
  EXPECT_EQ(pool->getAvailableObjects()->count(), 10u);
  // Comes last because the test holds the pool only by a raw pointer.
  eng::AutoreleasePool::getInstance().drain();
}

INSTANTIATE_TEST_SUITE_P(Pools, ObjectPoolAllocationTest,
                         testing::Values(PoolMaking{"FromAnArray", false}, PoolMaking{"JoinedOneByOne", true}),
                         [](const testing::TestParamInfo<PoolMaking>& info) { return info.param.name; });

}  // namespace
