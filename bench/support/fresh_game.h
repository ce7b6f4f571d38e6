#pragma once
// A benchmark's game from a clean start: the singletons and the game clock reset, the assets found,
// stderr quiet, and a save file of its own in the temporary folder, taken away again (with its
// write-ahead log) when the benchmark is done.
//
//   bench::FreshGame fresh("workers");
//   K537_Game::GameApp game(fresh.options, &backend);
#include <filesystem>
#include <string>
#include <unistd.h>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "support/bench_assets.h"

namespace bench {

class FreshGame {
 public:
  explicit FreshGame(const std::string& name) {
    engine::log::SetStderrEnabled(false);
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Resources::SetRoot(AssetsDir());
    options.savePath = (std::filesystem::temp_directory_path() /
                        ("tidy_bench_" + name + "_" + std::to_string(::getpid()) + ".sqlite3"))
                           .string();
  }
  ~FreshGame() {
    ResetAllSingletonsForTests();
    for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(options.savePath + ext);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  K537_Game::GameOptions options;
};

}  // namespace bench
