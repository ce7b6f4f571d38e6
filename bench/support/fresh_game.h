#pragma once
// A benchmark's game from a clean start: the singletons and the game clock reset, the assets found,
// stderr quiet, and a folder of its own in the temporary folder for the save, the log and the
// analytics events, taken away again when the benchmark is done.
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
    folder = std::filesystem::temp_directory_path() / ("tidy_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    options.savePath = (folder / "prefs.sqlite3").string();
    options.logFile = (folder / "tidytown.log").string();
    options.analyticsFile = (folder / "analytics.jsonl").string();
  }
  ~FreshGame() {
    ResetAllSingletonsForTests();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  std::filesystem::path folder;
  K537_Game::GameOptions options;
};

}  // namespace bench
