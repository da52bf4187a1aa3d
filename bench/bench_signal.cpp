/*
 * Times one signal emission that reaches eight connected listeners, each adding the float it
 * receives to its own total.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Signal.h"

namespace {

struct Listener : eng::SignalListener {
  void onTick(float dt) { total += dt; }
  float total = 0;
};

// One frame's tick reaching the usual handful of listeners.
void BM_EmitFloatToEightListeners(benchmark::State& state) {
  std::array<Listener, 8> listeners;
  eng::Signal<float> signal;
  for (Listener& listener : listeners) signal.connect(&listener, &Listener::onTick);
  for (auto _ : state) {
    signal.emit(1 / 60.0f);
    benchmark::ClobberMemory();
  }
  // Uses a result after the loop, so the additions count as needed work.
  benchmark::DoNotOptimize(listeners[0].total);
}
BENCHMARK(BM_EmitFloatToEightListeners);

}  // namespace
