/*
 * Releases a Lua registry slot once only: a move empties its source, and push and reset first lock
 * the weak state pointer, so a closed state is left alone.
 */
#include "engine/script/LuaRef.h"

#include <utility>

#include <lua.hpp>

namespace eng {

LuaRef::~LuaRef() { reset(); }

LuaRef::LuaRef(LuaRef&& other) noexcept
    : state_(std::move(other.state_)), ref_(std::exchange(other.ref_, LUA_NOREF)) {}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
  // Without this check a self-move would reset the reference and lose the value it holds.
  if (this != &other) {
    reset();
    state_ = std::move(other.state_);
    ref_ = std::exchange(other.ref_, LUA_NOREF);
  }
  return *this;
}

bool LuaRef::isValid() const { return ref_ != LUA_NOREF && !state_.expired(); }

bool LuaRef::push() const {
  std::shared_ptr<lua_State> state = state_.lock();
  if (!state || ref_ == LUA_NOREF) return false;
  lua_rawgeti(state.get(), LUA_REGISTRYINDEX, ref_);
  return true;
}

void LuaRef::reset() {
  // A state being closed has already let go of its registry.
  if (std::shared_ptr<lua_State> state = state_.lock()) luaL_unref(state.get(), LUA_REGISTRYINDEX, ref_);
  state_.reset();
  ref_ = LUA_NOREF;
}

}  // namespace eng
