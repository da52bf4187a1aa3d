#include "engine/core/Random.h"

namespace eng::random {
namespace {

// PCG-XSH-RR: small state, good statistics, fully reproducible.
uint64_t state = 0x853c49e6748fea9bULL;
constexpr uint64_t kIncrement = 0xda3e39cb94b95bdbULL;

uint32_t step() {
  uint64_t old = state;
  state = old * 6364136223846793005ULL + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

void seed(uint64_t value) {
  state = 0;
  step();
  state += value;
  step();
}

int32_t next() { return static_cast<int32_t>(step() >> 1); }

float uniform() {
  // Divided as a double so the float never rounds up to 1.0.
  double v = static_cast<double>(next()) / 2147483648.0;
  float f = static_cast<float>(v);
  return f < 1.0f ? f : 0.99999994f;
}

float minusOneToOne() { return uniform() * 2.0f - 1.0f; }

}  // namespace eng::random
