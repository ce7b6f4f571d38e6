// The play HUD's own share of a frame: the buff countdowns with all three buffs running, and a toast
// replacing the one on screen (what a burst of refused purchases costs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "core/message/MessageSeam.h"
#include "model/buff/BuffManager.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"
#include "ui/form/UI.h"
#include "ui/hud/TimeProgress.h"
#include "ui/hud/UIPlayer.h"

namespace {

// The town booted headless on a throwaway save, with every buff running.
class BootedTown {
 public:
  BootedTown() {
    engine::log::SetStderrEnabled(false);
    // Managers here are reached through process-wide Instance() calls, so state left by an earlier
    // benchmark would leak into this town unless it is cleared before GameApp is built.
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(bench::AssetsDir());
    // The process id in the name keeps two bench runs at the same time off one save file.
    options.savePath =
        (std::filesystem::temp_directory_path() / ("tidy_bench_hud_" + std::to_string(::getpid()) + ".sqlite3")).string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
    for (int i = 0; i < 12; ++i) game->loop().Step(backend.fixedDelta());
    for (auto type : {Buff::BuffType::Boost, Buff::BuffType::Speed, Buff::BuffType::Capacity})
      Buff::BuffManager::Instance().AddBuffTime(type, 3600);
  }
  ~BootedTown() {
    // The game goes first because it was given a pointer to the backend and uses the save; the
    // files are removed last. A missing -wal or -shm file is no error, as remove then just returns
    // false.
    game.reset();
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  void Frame() { game->loop().Step(backend.fixedDelta()); }

  // Declared before game, as is backend, so both outlive it when members are destroyed in reverse
  // order.
  K537_Game::GameOptions options;
  engine::HeadlessBackend backend;
  std::unique_ptr<K537_Game::GameApp> game;
};

void BM_BuffCountdowns(benchmark::State& state) {
  BootedTown town;
  TimeProgress* timers = UI::Instance()->GetForm<UIPlayer>(true)->node()->GetComponent<TimeProgress>();
  // One update ahead of the baseline keeps first-time allocations out of the count.
  timers->Update();
  const long before = bench::Allocations();
  for (auto _ : state) timers->Update();
  // An average: 500 allocations over 1000 iterations would show as 0.5.
  state.counters["allocs/update"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuffCountdowns)->Unit(benchmark::kNanosecond);

void BM_ToastReplacingTheShowingOne(benchmark::State& state) {
  BootedTown town;
  // Shown and stepped once untimed, so even the first timed Show finds an earlier toast already
  // requested.
  MessageSeam::Show("Not much cash");
  town.Frame();
  for (auto _ : state) {
    MessageSeam::Show("Not much cash");
    town.Frame();
  }
}
BENCHMARK(BM_ToastReplacingTheShowingOne)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBuffsAndToast(benchmark::State& state) {
  BootedTown town;
  MessageSeam::Show("Not much cash");
  for (auto _ : state) town.Frame();
}
BENCHMARK(BM_FrameWithBuffsAndToast)->Unit(benchmark::kMicrosecond);

}  // namespace
