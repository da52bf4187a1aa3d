#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds one reference to each autoreleased object until drain(); the frame
// driver drains it at the end of every frame.
class AutoreleasePool {
public:
  static AutoreleasePool& getInstance();

  void add(Ref* object);
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace eng
