/*
 * Checks the order in which an object pool hands out its objects and how it keeps track of them.
 * The pool works as a stack: pop moves the last available object to the active list, and push puts
 * it back on top. The fixture keeps its own references to the items, so tests can compare pointers
 * and look at the items after the pool is gone.
 */
#include "vantu_common/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "vantu_common/pool/PooledObject.h"

namespace {

class Item : public eng::Ref, public PooledObject {
public:
  void forgetPool(ObjectPool* pool) override { forgotten = pool; }
  ObjectPool* forgotten = nullptr;
};

class ObjectPoolTest : public testing::Test {
protected:
  // A pool made from `count` items, in that order.
  void makePool(size_t count) {
    eng::Array* objects = eng::Array::create();
    for (size_t i = 0; i < count; ++i) {
      items.push_back(eng::makeRef<Item>());
      objects->addObject(items.back().get());
    }
    pool = ObjectPool::create(objects);
  }
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }

  std::vector<eng::RefPtr<Item>> items;
  eng::RefPtr<ObjectPool> pool;
};

TEST_F(ObjectPoolTest, TheLastAvailableIsTakenFirstAndAReturnedOneIsTakenAgain) {
  makePool(3);
  EXPECT_EQ(pool->pop(), items[2].get());
  EXPECT_EQ(pool->pop(), items[1].get());
  EXPECT_EQ(pool->getActiveObjects()->count(), 2u);
  pool->push(items[2].get());
  EXPECT_EQ(pool->getActiveObjects()->count(), 1u);
  EXPECT_EQ(pool->pop(), items[2].get());
}

// The pool does not grow on demand, so callers must expect null once all its objects are out.
TEST_F(ObjectPoolTest, AnExhaustedPoolHandsOutNothing) {
  makePool(10);
  for (int i = 0; i < 10; ++i) EXPECT_NE(pool->pop(), nullptr);
  EXPECT_EQ(pool->pop(), nullptr);
  pool->push(items[4].get());
  EXPECT_EQ(pool->pop(), items[4].get());
}

// The stranger goes on top of items[0]. Pushing items[0], which is already available, changes
// neither the count nor the order, so the pops give the stranger, items[0] and then null.
TEST_F(ObjectPoolTest, AStrangerJoinsAndAnAvailableObjectIsNeverListedTwice) {
  makePool(1);
  auto stranger = eng::makeRef<Item>();
  pool->push(stranger.get());
  pool->push(items[0].get());
  EXPECT_EQ(pool->getAvailableObjects()->count(), 2u);
  EXPECT_EQ(pool->pop(), stranger.get());
  EXPECT_EQ(pool->pop(), items[0].get());
  EXPECT_EQ(pool->pop(), nullptr);
}

TEST_F(ObjectPoolTest, ResetReturnsEveryActiveObjectLastFirst) {
  makePool(3);
  pool->pop();
  pool->pop();
  pool->reset();
  EXPECT_EQ(pool->getActiveObjects()->count(), 0u);
  // items[2] was taken first, so it went back last and is handed out first.
  EXPECT_EQ(pool->pop(), items[2].get());
  EXPECT_EQ(pool->pop(), items[1].get());
}

TEST_F(ObjectPoolTest, ObjectsLearnWhenTheirPoolGoes) {
  makePool(2);
  pool->pop();
  ObjectPool* gone = pool.get();
  // Creating the pool may leave a reference in the autorelease pool. Draining it first makes the
  // fixture's reference the last one, so clearing that destroys the pool.
  eng::AutoreleasePool::getInstance().drain();
  pool = nullptr;
  // items[1] was active and items[0] available, so both lists are told. The old address is only
  // compared, never followed.
  EXPECT_EQ(items[0]->forgotten, gone);
  EXPECT_EQ(items[1]->forgotten, gone);
}

TEST_F(ObjectPoolTest, PushingNullStopsTheProgram) {
  makePool(1);
  EXPECT_DEATH(pool->push(nullptr), "object != nullptr");
}

}  // namespace
