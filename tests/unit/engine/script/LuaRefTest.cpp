/*
 * Checks how long a LuaRef keeps a Lua value alive, using a finalizer that sets a global flag once
 * the value is collected. The host sits in a unique_ptr so that a test can destroy it while a
 * reference still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <lua.hpp>

#include "engine/script/LuaHost.h"
#include "engine/script/LuaRef.h"
#include "engine/script/LuaTestRunner.h"

namespace {

class LuaRefTest : public ::testing::Test {
protected:
  // A reference to a fresh value that sets the global "collected" when Lua
  // frees it.
  eng::LuaRef referenceWatchedValue() {
    // newproxy(true) gives a userdata with its own metatable, whose __gc can report the
    // collection.
    lua.run("collected = false\n"
            "watched = newproxy(true)\n"
            "getmetatable(watched).__gc = function() collected = true end");
    lua_getglobal(state(), "watched");
    eng::LuaRef ref = host->makeRef(-1);
    lua_pop(state(), 1);
    // With the stack slot popped and the global cleared, the returned reference is the only thing
    // keeping the value alive.
    lua.run("watched = nil");
    return ref;
  }

  bool collectedAfterFullCollection() {
    lua.run("collectgarbage() collectgarbage()");
    return lua.eval("collected") == "true";
  }

  // Valid only while host is set; a test that resets the host must not use this or the runner
  // afterwards.
  lua_State* state() { return host->getLuaState(); }

  std::unique_ptr<eng::LuaHost> host = std::make_unique<eng::LuaHost>();
  LuaTestRunner lua{host->getLuaState()};
};

TEST_F(LuaRefTest, KeepsItsValueAliveUntilReleased) {
  eng::LuaRef ref = referenceWatchedValue();
  EXPECT_TRUE(ref.isValid());
  EXPECT_FALSE(collectedAfterFullCollection());

  ASSERT_TRUE(ref.push());
  EXPECT_EQ(lua_type(state(), -1), LUA_TUSERDATA);
  lua_pop(state(), 1);

  ref.reset();
  EXPECT_FALSE(ref.isValid());
  EXPECT_TRUE(collectedAfterFullCollection());
}

TEST_F(LuaRefTest, MovingHandsTheReferenceOverAndAssigningReleasesTheOldOne) {
  eng::LuaRef first = referenceWatchedValue();
  eng::LuaRef moved = std::move(first);
  EXPECT_FALSE(first.isValid());
  EXPECT_FALSE(first.push());
  EXPECT_TRUE(moved.isValid());
  EXPECT_FALSE(collectedAfterFullCollection());

  // Assigning an empty reference must let go of the value already held, not just overwrite its
  // handle.
  moved = eng::LuaRef();
  EXPECT_TRUE(collectedAfterFullCollection());
}

TEST_F(LuaRefTest, NilOrNothingMakesAnEmptyReference) {
  lua_pushnil(state());
  // Index 1 holds the nil and index 2 lies above the top of the stack. The final height of 1 shows
  // that neither makeRef nor a refused push changes the stack.
  for (int index : {1, 2}) {
    eng::LuaRef ref = host->makeRef(index);
    EXPECT_FALSE(ref.isValid()) << index;
    EXPECT_FALSE(ref.push()) << index;
  }
  EXPECT_EQ(lua_gettop(state()), 1);
}

TEST_F(LuaRefTest, DoesNotOutliveItsState) {
  lua_pushinteger(state(), 7);
  eng::LuaRef ref = host->makeRef(-1);
  ASSERT_TRUE(ref.isValid());
  // Destroying the host must invalidate references that still exist, since ref itself is not
  // touched here.
  host.reset();
  EXPECT_FALSE(ref.isValid());
  EXPECT_FALSE(ref.push());
  ref.reset();  // and its destructor: nothing touches the closed state
}

}  // namespace
