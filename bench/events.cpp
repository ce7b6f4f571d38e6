// Emission cost of the event bus: a four-argument event fanned out to ten listeners, with the heap
// allocations one emission makes (expected zero: the listener set is shared, not copied).
#include <benchmark/benchmark.h>


#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"

#include "support/allocation_counter.h"

static void BM_EmitFourArgumentsToTenListeners(benchmark::State& state) {
  ResetAllSingletonsForTests();
  EventManager& bus = EventManager::Instance();
  double sink = 0;
  for (int i = 0; i < 10; ++i)
    bus.RegisterEvent(EventEnum::RefreshHouseCostProgress,
                      [&sink](int world, int house, double cost, const glm::vec3& at) { sink += world + house + cost + at.x; });
  const glm::vec3 at(1, 2, 3);
  long before = bench::Allocations();
  for (auto _ : state) {
    bus.EmitEvent(EventEnum::RefreshHouseCostProgress, 1, 2, 3.5, at);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["allocs_per_emit"] =
      benchmark::Counter(double(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  ResetAllSingletonsForTests();
}
BENCHMARK(BM_EmitFourArgumentsToTenListeners);

// The same emission when the listener set changes on every call (a listener registering another
// and removing it again), which forces the shared set to be copied.
static void BM_EmitWhileListenersChange(benchmark::State& state) {
  ResetAllSingletonsForTests();
  EventManager& bus = EventManager::Instance();
  double sink = 0;
  EventAction<int, int, double, glm::vec3> extra = [&sink](int, int, double c, const glm::vec3&) { sink += c; };
  bus.RegisterEvent(EventEnum::RefreshHouseCostProgress, [&](int, int, double, const glm::vec3&) {
    bus.RegisterEvent(EventEnum::RefreshHouseCostProgress, extra);
    bus.UnRegisterEvent(EventEnum::RefreshHouseCostProgress, extra);
  });
  for (int i = 0; i < 9; ++i)
    bus.RegisterEvent(EventEnum::RefreshHouseCostProgress,
                      [&sink](int w, int h, double c, const glm::vec3& at) { sink += w + h + c + at.x; });
  const glm::vec3 at(1, 2, 3);
  for (auto _ : state) {
    bus.EmitEvent(EventEnum::RefreshHouseCostProgress, 1, 2, 3.5, at);
    benchmark::DoNotOptimize(sink);
  }
  ResetAllSingletonsForTests();
}
BENCHMARK(BM_EmitWhileListenersChange);
