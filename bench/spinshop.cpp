// What the spin wheel and the shop cost: showing the shop again (its offers re-taken from their
// pools and filled), a frame while the wheel turns with the panel open, and a whole free spin from
// the press to the payment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"
#include "ui/form/UI.h"
#include "ui/spin/UISpin.h"
#include "ui/store/UIShop.h"

namespace {

// Boots the game headless on a temporary save so the shop and the wheel can be driven through
// their real forms. Time passes only when Frame() is called, so a benchmark decides how many
// frames a spin gets. Each one opens its form untimed first, then measures repeated shows, single
// frames or whole turns.
class BootedTown {
 public:
  BootedTown() {
    engine::log::SetStderrEnabled(false);
    // Must precede GameApp: singletons outlive a single benchmark and would carry its state over.
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(bench::AssetsDir());
    options.savePath =
        (std::filesystem::temp_directory_path() / ("tidy_bench_spinshop_" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
    for (int i = 0; i < 12; ++i) Frame();
  }
  ~BootedTown() {
    // The game is destroyed while backend still exists, and the save files are deleted once
    // nothing uses them.
    game.reset();
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  void Frame() { game->loop().Step(backend.fixedDelta()); }

  K537_Game::GameOptions options;
  engine::HeadlessBackend backend;
  std::unique_ptr<K537_Game::GameApp> game;
};

void BM_ShopShown(benchmark::State& state) {
  BootedTown town;
  // Opens the shop once before the baseline, so creating it is not part of the average.
  UI::Instance()->ShowForm<UIShop>();
  const long before = bench::Allocations();
  for (auto _ : state) UI::Instance()->ShowForm<UIShop>();
  state.counters["allocs/show"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShopShown)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWheelTurning(benchmark::State& state) {
  BootedTown town;
  UI::Instance()->ShowForm<UISpin>();
  for (int i = 0; i < 30; ++i) town.Frame();
  UISpin* spin = UI::Instance()->GetForm<UISpin>(true);
  for (auto _ : state) {
    // A turn ends after a while, so the wheel is started again with the clock paused; the timed
    // part is then a frame with the wheel turning, without the cost of the press.
    if (!spin->IsTurning()) {
      state.PauseTiming();
      spin->StartFreeTurnWheel();
      state.ResumeTiming();
    }
    town.Frame();
  }
}
BENCHMARK(BM_FrameWithWheelTurning)->Unit(benchmark::kMicrosecond);

void BM_FreeSpinToPayment(benchmark::State& state) {
  BootedTown town;
  UI::Instance()->ShowForm<UISpin>();
  for (int i = 0; i < 30; ++i) town.Frame();
  UISpin* spin = UI::Instance()->GetForm<UISpin>(true);
  for (auto _ : state) {
    // Here the press is timed too, along with the frames stepped until the wheel reports it has
    // stopped.
    spin->StartFreeTurnWheel();
    while (spin->IsTurning()) town.Frame();
  }
  // Worked out from the turn length at 60 frames a second, not counted in the loop; a 2-second
  // turn would give 120.
  state.counters["frames/spin"] = UISpin::kTurnSeconds * 60;
}
// Five iterations are fixed because each one simulates an entire turn, frame by frame.
BENCHMARK(BM_FreeSpinToPayment)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
