/*
 * Puts a save file aside under a dated name in the same folder. MoveAside asks FreeName for a name
 * whose main, -wal and -shm forms are all unoccupied, renames the main file first and then
 * whichever side files exist, and reports the first failure in the returned struct.
 */
#include "platform/prefs/SaveFileBackup.h"

#include <cstdio>
#include <filesystem>

#include "platform/clock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// symlink_status looks at the link itself, so a dangling link counts as taken too; a rename could
// silently replace it.
bool Taken(const std::string& name) {
  std::error_code ec;
  for (const char* side : {"", "-wal", "-shm"})
    if (fs::exists(fs::symlink_status(name + side, ec))) return true;
  return false;
}

}  // namespace

std::string SaveFileBackup::FreeName(const std::string& path, std::string_view label) {
  const LocalDateTime t = Clock::ToLocalDateTime(Clock::NowTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::string base = path + "." + std::string(label) + stamp;
  std::string target = base;
  // The stamp's finest step is one second, so a repeat within it gets -2; the search gives up once
  // -999 is taken as well.
  for (int n = 2; Taken(target); ++n) {
    if (n > 999) return {};
    target = base + "-" + std::to_string(n);
  }
  return target;
}

SaveFileBackup SaveFileBackup::MoveAside(const std::string& path) {
  SaveFileBackup result;
  const std::string target = FreeName(path, "corrupt");
  if (target.empty()) {
    result.error = "no free backup name beside it";
    return result;
  }

  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    result.error = ec.message();
    return result;
  }
  result.moved = true;
  result.backupPath = target;
  for (const char* side : {"-wal", "-shm"}) {
    if (!fs::exists(fs::symlink_status(path + side, ec))) continue;
    fs::rename(path + side, target + side, ec);
    if (ec) {
      // The main file is safe in its backup; a side file that stays would poison the new file.
      result.moved = false;
      result.error = "moved the file to '" + target + "' but not its '" + side + "' file: " + ec.message();
      return result;
    }
  }
  return result;
}

}  // namespace engine
