// The cost of the binding layer: a bound native method called from Lua
// against a plain lua_CFunction doing the same work on the same node.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/script/LuaHost.h"

namespace {

constexpr int kCallsPerLoop = 1000;

// node, tag: what the bound Node:setTag does, without its checks.
int plainSetTag(lua_State* state) {
  auto* node = *static_cast<eng::Node**>(lua_touserdata(state, 1));
  node->setTag(static_cast<int>(lua_tonumber(state, 2)));
  return 0;
}

// Runs loopCode (a chunk looping kCallsPerLoop times over the global
// "node") once per benchmark iteration.
void runLoop(benchmark::State& state, const char* loopCode) {
  eng::LuaHost host;
  lua_State* L = host.getLuaState();
  eng::RefPtr<eng::Node> node = eng::makeRef<eng::Node>();
  host.pushObject(node.get(), "Node");
  lua_setglobal(L, "node");
  lua_register(L, "plainSetTag", plainSetTag);
  if (luaL_loadstring(L, loopCode) != 0) {
    state.SkipWithError(lua_tostring(L, -1));
    return;
  }
  int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_call(L, 0, 0);
  }
  benchmark::DoNotOptimize(node->getTag());
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BM_BoundMethod(benchmark::State& state) {
  runLoop(state, "local n = node for i = 1, 1000 do n:setTag(i) end");
}

// The same binding, looked up once: what is left is its argument checks.
void BM_BoundFunctionInALocal(benchmark::State& state) {
  runLoop(state, "local n, f = node, Node.setTag for i = 1, 1000 do f(n, i) end");
}

void BM_PlainCFunction(benchmark::State& state) {
  runLoop(state, "local n, f = node, plainSetTag for i = 1, 1000 do f(n, i) end");
}

BENCHMARK(BM_BoundMethod);
BENCHMARK(BM_BoundFunctionInALocal);
BENCHMARK(BM_PlainCFunction);

}  // namespace
