#pragma once

#include <memory>

struct lua_State;

namespace eng {

// A registry reference to one Lua value that releases itself and cannot
// outlive its state: once the LuaHost that made it is deleted it is empty.
// Made by LuaHost::makeRef. Move-only.
class LuaRef {
public:
  LuaRef() = default;
  ~LuaRef();
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(LuaRef&& other) noexcept;
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  // Made from a value and its state still open.
  bool isValid() const;
  // Pushes the value onto its state; false, with nothing pushed, when empty.
  bool push() const;
  void reset();

private:
  friend class LuaHost;
  LuaRef(std::weak_ptr<lua_State> state, int ref) : state_(std::move(state)), ref_(ref) {}

  std::weak_ptr<lua_State> state_;
  int ref_ = -1;
};

}  // namespace eng
