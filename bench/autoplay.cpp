// Half an hour of game time played by the autoplay bot from a fresh save, headless: the town opens
// up, workers are hired and the bag fills and empties as in a player's first session. Reports the
// slowest frame (wall clock and the frame thread's CPU time, which a busy machine does not inflate),
// how many frames took over a millisecond, and the heap allocations per frame over the whole run
// (not a steady state: the town grows, pools fill and paths are planned all along).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "boot/GameApp.h"
#include "drive/DriveSession.h"
#include "platform/headless.h"
#include "platform/ui.h"
#include "support/allocation_counter.h"
#include "support/fresh_game.h"

namespace {

double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void BM_AutoplayHalfHour(benchmark::State& state) {
  using namespace K537_Game;
  bench::FreshGame fresh("autoplay");
  for (auto _ : state) {
    engine::HeadlessBackend backend;
    engine::Screen::SetWindowSize(450, 800);  // the layout size of a headless run
    GameApp game(fresh.options, &backend);
    drive::DriveOptions drive;
    drive.autoplay = true;
    drive::DriveSession session(game.loop(), drive, nullptr);
    const double dt = backend.fixedDelta();
    const long frames = std::lround(30 * 60 / dt);
    // The boot's frame (the configuration, the scene, the navigation bake) is not a frame of play.
    for (int i = 0; i < 12; ++i) game.loop().Step(dt);
    double slowest = 0, slowestCpu = 0;
    long overOneMs = 0;
    std::string slowAt;  // game seconds of the frames over a millisecond of CPU, for finding them
    const long before = bench::Allocations();
    bench::StartAllocationTrace();
    for (long i = 0; i < frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMicroseconds();
      game.loop().Step(dt);
      const double cpu = ThreadCpuMicroseconds() - cpuStart;
      const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, wall);
      slowestCpu = std::max(slowestCpu, cpu);
      if (cpu > 1000.0) {
        ++overOneMs;
        if (overOneMs <= 10) slowAt += (slowAt.empty() ? "over 1 ms at t=" : ",") + std::to_string(std::lround(engine::Time::time()));
      }
    }
    bench::PrintAllocationTrace(frames);
    state.counters["frames"] = double(frames);
    state.counters["max_us"] = slowest;
    state.counters["max_cpu_us"] = slowestCpu;
    state.counters["cpu_over_1ms"] = double(overOneMs);
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(frames);
    state.SetLabel(slowAt);
    session.Finish();
  }
}
BENCHMARK(BM_AutoplayHalfHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
