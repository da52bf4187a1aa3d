#pragma once

// Counts the operator-new allocations of the whole test program. The
// replacement operators are defined in AllocationCounter.inc, which exactly
// one source file of a test program includes.

#include <cstddef>

namespace allocation {

// Allocations made since the program started.
size_t count();

// The allocations made during its lifetime.
class Counter {
public:
  Counter() : start_(count()) {}
  size_t made() const { return count() - start_; }

private:
  size_t start_;
};

}  // namespace allocation
