#pragma once
// A throw-away asset root with a Config folder, for loading tests; puts the real root back after.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/SingletonRegistry.h"
#include "platform/resources.h"

class ConfigFolder {
 public:
  ConfigFolder() : previousRoot_(engine::Resources::Root()) {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("tidy_config_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Config");
    engine::Resources::SetRoot(root_.string());
    engine::Resources::ClearCache();
    ResetAllSingletonsForTests();
  }
  ~ConfigFolder() {
    ResetAllSingletonsForTests();
    engine::Resources::SetRoot(previousRoot_);
    engine::Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }

  // Writes assets/<relative> with this text.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

 private:
  std::string previousRoot_;
  std::filesystem::path root_;
};
