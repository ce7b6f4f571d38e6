#pragma once
// Moves an unusable save file out of the way without ever overwriting anything.
#include <string>
#include <string_view>

namespace engine {

struct SaveFileBackup {
  bool moved = false;
  std::string backupPath;  // where the file went, when moved
  std::string error;       // why it could not be moved

  // Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ... when that name is
  // taken), and its SQLite side files ("-wal", "-shm") with it: left behind, a stale write-ahead log
  // would be replayed into the new empty file.
  static SaveFileBackup MoveAside(const std::string& path);

  // "<path>.<label>-YYYYMMDD-HHMMSS" (with "-2", ... when taken, side files included): a name beside
  // the save that holds nothing yet; empty when none is free.
  static std::string FreeName(const std::string& path, std::string_view label);
};

}  // namespace engine
