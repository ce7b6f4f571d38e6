/*
 * Appends each analytics event to a file as one line of JSON, at the path set or, without one, in
 * the PrefsStore data folder. The file is opened anew for every event, so a path change takes
 * effect at the next one.
 */
#include "platform/analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace engine {

namespace {
std::string filePath;
bool reportedFailure = false;
}  // namespace

void Analytics::SetFilePath(std::string path) {
  filePath = std::move(path);
  // A new path gets its own warning if it fails.
  reportedFailure = false;
}

std::string Analytics::FilePath() {
  if (!filePath.empty()) return filePath;
  return (std::filesystem::path(PrefsStore::DataFolder()) / "analytics.jsonl").string();
}

void Analytics::DesignEvent(std::string_view eventName) {
  nlohmann::json line = {{"type", "design"}, {"name", std::string(eventName)}, {"ticks", Clock::NowTicks()}};
  std::filesystem::path path = FilePath();
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::app);
  // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw here.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out && !reportedFailure) {
    reportedFailure = true;
    log::Warning("Analytics::DesignEvent: cannot append to '" + path.string() + "'; events are dropped");
  }
}

}  // namespace engine
