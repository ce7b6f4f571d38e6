#include "support/bench_assets.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {
const char* AssetsDir() { return TIDY_BENCH_ASSETS; }

namespace {
// Every benchmark program gets a data folder of its own for the run, before main: a game made without
// a save path, or the analytics stand-in left at its default, must never write into the player's.
struct PrivateDataFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tidy_bench_data_" + std::to_string(::getpid()));
  PrivateDataFolder() { ::setenv("XDG_DATA_HOME", path.c_str(), 1); }
  ~PrivateDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
const PrivateDataFolder privateDataFolder;
}  // namespace
}  // namespace bench
