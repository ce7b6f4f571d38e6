// The flying reward's share of a frame: the scheduler's countdown, and a frame of the town with the
// flyer out and wandering against one without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "extras/fly/FlyGoldMgr.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"

namespace {

using FlyGold::FlyGoldMgr;
using FlyGold::FlyRewardType;

class BootedTown {
 public:
  BootedTown() {
    engine::log::SetStderrEnabled(false);
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(bench::AssetsDir());
    options.savePath =
        (std::filesystem::temp_directory_path() / ("tidy_bench_fly_" + std::to_string(::getpid()) + ".sqlite3")).string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
    for (int i = 0; i < 12; ++i) Frame();
  }
  ~BootedTown() {
    game.reset();
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  void Frame() { game->loop().Step(backend.fixedDelta()); }

  K537_Game::GameOptions options;
  engine::HeadlessBackend backend;
  std::unique_ptr<K537_Game::GameApp> game;
};

// The world that never holds the countdown, so every call counts.
struct RunningWorld : FlyGold::IFlyInterface {
  bool IsFlyStart() override { return false; }
  float GetFlyBuffTime(FlyRewardType) override { return 300; }
  float GetFlyRatio(FlyRewardType) override { return 0; }
};

void BM_SchedulerCountdown(benchmark::State& state) {
  BootedTown town;
  RunningWorld world;
  FlyGoldMgr& mgr = FlyGoldMgr::Instance();
  mgr.Init(&world, mgr.ProduceTimeInterface(), {FlyRewardType::Coin});
  const long before = bench::Allocations();
  for (auto _ : state) mgr.OnUpdate();
  state.counters["allocs/update"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SchedulerCountdown)->Unit(benchmark::kNanosecond);

// arg 1: the flyer is out (sent again whenever it has left); arg 0: no offer.
void BM_TownFrameWithFlyer(benchmark::State& state) {
  BootedTown town;
  FlyGoldMgr& mgr = FlyGoldMgr::Instance();
  const bool out = state.range(0) != 0;
  for (auto _ : state) {
    if (out && !mgr.isFly) mgr.SetFlyInfo(FlyRewardType::Coin);
    town.Frame();
  }
}
BENCHMARK(BM_TownFrameWithFlyer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
