#pragma once
// Moves an unusable save file out of the way without ever overwriting anything.
#include <string>

namespace engine {

struct SaveFileBackup {
  bool moved = false;
  std::string backupPath;  // where the file went, when moved
  std::string error;       // why it could not be moved

  // Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ... when that name is
  // taken), and its SQLite side files ("-wal", "-shm") with it: left behind, a stale write-ahead log
  // would be replayed into the new empty file.
  static SaveFileBackup MoveAside(const std::string& path);
};

}  // namespace engine
