// Feeds arbitrary bytes to the configuration loader as one file of the Config folder: a broken table
// is an error line and a skipped asset, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/config/ConfigFile.h"
#include "platform/log.h"
#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = [] {
    engine::log::SetStderrEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("tidy_config_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Config");
    engine::Resources::SetRoot(dir.string());
    return dir;
  }();
  {
    std::ofstream out(root / "Config" / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  ConfigFile::Load("Config/Fuzz");
  return 0;
}
