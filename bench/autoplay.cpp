// Half an hour of game time played by the autoplay bot from a fresh save, headless, each frame run
// as the game runs it (the backend pumped, so the bot's input arrives): the town opens up, workers
// are hired and the bag fills and empties as in a player's first session. Reports the slowest frame
// (wall clock and the frame thread's CPU time, which a busy machine does not inflate), how many
// frames took over one and over two milliseconds of CPU and when, the heap allocations per frame over
// the whole run (not a steady state: the town grows, pools fill and paths are planned all along), and
// the milestones the bot reached, so a run whose bot does not play is seen at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "boot/GameApp.h"
#include "drive/DriveSession.h"
#include "drive/RunReport.h"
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
  fresh.options.seed = 1;  // the same run each time, as `--seed 1` plays it
  fresh.options.clockFollowsFrames = true;  // as a headless run of the game keeps its clock
  for (auto _ : state) {
    engine::HeadlessBackend backend;
    engine::Screen::SetWindowSize(450, 800);  // the layout size of a headless run
    GameApp game(fresh.options, &backend);
    drive::DriveOptions drive;
    drive.autoplay = true;
    drive::DriveSession session(game.loop(), drive, nullptr);
    drive::RunReport report;  // read between frames, outside the measured time
    const long frames = std::lround(30 * 60 / backend.fixedDelta());
    // The boot's frames (the configuration, the scene, the first navigation bake) are not play.
    game.loop().Run(12, 0);
    double slowest = 0, slowestCpu = 0, slowestAt = 0;
    long overOneMs = 0, overTwoMs = 0, reportAllocations = 0;
    std::string slowAt;  // game seconds of the first frames over a millisecond of CPU, for finding them
    const long before = bench::Allocations();
    bench::StartAllocationTrace();
    for (long i = 0; i < frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMicroseconds();
      game.loop().Run(1, 0);
      const double cpu = ThreadCpuMicroseconds() - cpuStart;
      const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, wall);
      if (cpu > slowestCpu) slowestCpu = cpu, slowestAt = engine::Time::time();
      if (cpu > 2000.0) ++overTwoMs;
      if (cpu > 1000.0 && ++overOneMs <= 12)
        slowAt += (slowAt.empty() ? "over 1 ms at t=" : ",") + std::to_string(std::lround(engine::Time::time()));
      const long reportStart = bench::Allocations();
      report.Step(engine::Time::time());
      reportAllocations += bench::Allocations() - reportStart;
    }
    bench::PrintAllocationTrace(frames);
    std::string reached;
    for (const std::string& name : drive::RunReport::MilestoneNames())
      if (auto it = report.milestones().find(name); it != report.milestones().end())
        reached += (reached.empty() ? "" : " ") + name + "=" + std::to_string(std::lround(it->second));
    std::printf("milestones: %s\nslowest frame: %.0f us of CPU at t=%.0f\n", reached.empty() ? "(none)" : reached.c_str(),
                slowestCpu, slowestAt);
    state.counters["frames"] = double(frames);
    state.counters["max_us"] = slowest;
    state.counters["max_cpu_us"] = slowestCpu;
    state.counters["cpu_over_1ms"] = double(overOneMs);
    state.counters["cpu_over_2ms"] = double(overTwoMs);
    state.counters["milestones"] = double(report.milestones().size());
    state.counters["gold"] = drive::RunReport::Read().gold;
    state.counters["allocs/frame"] = double(bench::Allocations() - before - reportAllocations) / double(frames);
    state.SetLabel(slowAt);
    session.Finish();
  }
}
BENCHMARK(BM_AutoplayHalfHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
