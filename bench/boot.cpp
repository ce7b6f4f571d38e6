// Boot to the play state headless, and the cost of one frame once there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "boot/GameApp.h"
#include "boot/GameStateMgr.h"
#include "core/SingletonRegistry.h"
#include "platform/headless.h"
#include "platform/log.h"

namespace {

// The process id keeps two runs at the same time off each other's save; both benchmarks of one
// process use the same path, so each removes the file when done.
std::string SavePath() {
  return (std::filesystem::temp_directory_path() / ("tidy_bench_boot_" + std::to_string(::getpid()) + ".sqlite3")).string();
}

void BM_BootToBattle(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  K537_Game::GameOptions options;
  options.savePath = SavePath();
  for (auto _ : state) {
    // Singletons and the clock outlive a GameApp, so they are reset for each boot. The save is
    // removed only after the last iteration, so later boots open what the earlier ones left.
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::HeadlessBackend backend;
    K537_Game::GameApp game(options, &backend);
    while (K537_Game::GameStateMgr::Instance().CurState() != K537_Game::GameState::Battle)
      game.loop().Step(backend.fixedDelta());
  }
  ResetAllSingletonsForTests();
  std::filesystem::remove(options.savePath);
}
BENCHMARK(BM_BootToBattle)->Unit(benchmark::kMillisecond);

void BM_FrameInBattle(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  ResetAllSingletonsForTests();
  engine::Time::ResetForTests();
  K537_Game::GameOptions options;
  options.savePath = SavePath();
  engine::HeadlessBackend backend;
  {
    K537_Game::GameApp game(options, &backend);
    // Ten frames run untimed first, so the work of the first frames stays out of the measurement.
    for (int i = 0; i < 10; ++i) game.loop().Step(backend.fixedDelta());
    for (auto _ : state) game.loop().Step(backend.fixedDelta());
  }
  ResetAllSingletonsForTests();
  std::filesystem::remove(options.savePath);
}
BENCHMARK(BM_FrameInBattle)->Unit(benchmark::kMicrosecond);

// A floor to compare the game's frame with: the loop over a bare scene, with no game and no
// backend.
void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Scene scene;
  engine::FrameLoop loop(scene);
  for (auto _ : state) loop.Step(1.0 / 60);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kNanosecond);

}  // namespace
