// What the achievements and tasks cost the game: their per-frame count of the town (pick-ups, open
// houses, hired workers, play time, badges), and the work one payment into the wallet sets off, as a
// piece sold at a trash can does, with the allocations of each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "goals/achievement/AchievementManager.h"
#include "goals/tasks/TaskManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"

namespace {

// The town booted, with every world open so each world's achievements count.
struct Town {
  Town() {
    engine::log::SetStderrEnabled(false);
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(bench::AssetsDir());
    options.savePath =
        (std::filesystem::temp_directory_path() / ("tidy_bench_goals_" + std::to_string(::getpid()) + ".sqlite3")).string();
    game = std::make_unique<K537_Game::GameApp>(options, &backend);
    for (int i = 0; i < 12; ++i) game->loop().Step(backend.fixedDelta());
    for (const auto& [id, world] : K537_Game::WorldManager::Instance().Dict()) world->StartUnlock();
  }
  ~Town() {
    game.reset();
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  K537_Game::GameOptions options;
  engine::HeadlessBackend backend;
  std::unique_ptr<K537_Game::GameApp> game;
};

void BM_GoalsFrame(benchmark::State& state) {
  Town town;
  const long before = bench::Allocations();
  for (auto _ : state) {
    Achievement::AchievementManager::Instance().OnUpdate();
    Task::TaskManager::Instance().OnUpdate();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GoalsFrame)->Unit(benchmark::kMicrosecond);

void BM_PaymentCountedByGoals(benchmark::State& state) {
  Town town;
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  const long before = bench::Allocations();
  for (auto _ : state) wallet.AddGold(1.5);
  state.counters["allocs/payment"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PaymentCountedByGoals)->Unit(benchmark::kMicrosecond);

}  // namespace
