#pragma once

#include <cstdint>

namespace eng {

// The process-wide pseudo-random generator: 31-bit non-negative integers.
// A choice among n alternatives is next() % n; uniform() is next() / 2^31.
// Seeding makes a run repeatable.
namespace random {

void seed(uint64_t value);
int32_t next();
float uniform();
// Uniform in [-1, 1), for variances.
float minusOneToOne();

}  // namespace random
}  // namespace eng
