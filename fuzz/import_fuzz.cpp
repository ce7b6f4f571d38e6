// Imports arbitrary bytes as a save file the player chose: whatever they hold, a refusal comes with a
// reason and leaves the current save exactly as it was, and an accepted file holds only rows that load
// as their kind (its own copy out imports again to the same). It never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = fs::temp_directory_path() / ("tidy_fuzz_import_" + std::to_string(::getpid()));
  static const bool quiet = [] {
    engine::log::SetVerbose(false);
    return true;
  }();
  (void)quiet;
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  {
    engine::PrefsStore store;
    if (!store.Open(path)) std::abort();
    store.SetInt("gold", 7);
    store.SetString("GuideInfo", "3");
    store.Commit();
    std::string why;
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!store.Import(bytes, &why)) {
      if (why.empty() || store.GetInt("gold") != 7 || store.GetString("GuideInfo") != "3") std::abort();
    } else {
      std::vector<std::uint8_t> copy, again;
      if (!store.Snapshot(copy, &why)) std::abort();
      if (!store.Import(copy, &why)) std::abort();
      if (!store.Snapshot(again, &why) || again != copy) std::abort();
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
