// A frame of play in the town with every world open, without workers and with all twelve hired
// (four per world), so the difference is what the workers cost: their task machines, straight-line
// walking along planned corners, path planning whenever a target changes, contacts and labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "model/world/WorldManager.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

void BM_TownFrameWithWorkers(benchmark::State& state) {
  using namespace K537_Game;
  engine::log::SetStderrEnabled(false);
  ResetAllSingletonsForTests();
  engine::Time::ResetForTests();
  engine::Resources::SetRoot(TIDY_BENCH_ASSETS);
  GameOptions options;
  options.savePath =
      (std::filesystem::temp_directory_path() / ("tidy_bench_workers_" + std::to_string(::getpid()) + ".sqlite3")).string();
  const int workers = static_cast<int>(state.range(0));
  engine::HeadlessBackend backend;
  {
    GameApp game(options, &backend);
    for (int i = 0; i < 12; ++i) game.loop().Step(backend.fixedDelta());
    WorldManager& worlds = WorldManager::Instance();
    for (int w = 1; w <= 3; ++w) {
      WorldInfo* world = worlds.GetWorldInfoByID(w);
      world->StartUnlock();
      world->GetEmployHouse().StartUnlock();
    }
    for (int i = 0; i < workers; ++i) {
      HireCharacterInfo* worker = worlds.GetWorldInfoByID(1 + i / 4)->GetEmployHouse().GetHireCharacterInfoByID(i % 4);
      worker->UnlockWork(true);
      worker->LoadComponent(std::string());
    }
    // Out at work, the levels stocked, the first paths walked.
    for (int i = 0; i < 600; ++i) game.loop().Step(backend.fixedDelta());
    for (auto _ : state) game.loop().Step(backend.fixedDelta());
  }
  ResetAllSingletonsForTests();
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
}
BENCHMARK(BM_TownFrameWithWorkers)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
