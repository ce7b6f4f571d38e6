/*
 * Plays a script through the game's own loop, then finds elements in the JSON it dumped.
 */
#include "support/script_play.h"

#include <cstdint>
#include <fstream>

#include "drive/DriveSession.h"

int PlayScript(HeadlessGame& game, const std::filesystem::path& file, const std::string& script, double seconds) {
  // The temporary stream closes at the semicolon, so the whole script is on disk before the
  // session exists.
  std::ofstream(file) << script;
  drive::DriveOptions options;
  options.scriptPath = file.string();
  drive::DriveSession session(game.app().loop(), options, nullptr);
  // 2.5 seconds makes 150 frames; a fraction is dropped.
  game.app().loop().Run(std::uint64_t(seconds * 60), 0);
  return session.Finish();
}

nlohmann::json ReadDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* DumpElement(const nlohmann::json& dump, const std::string& path) {
  // Also false for a discarded value, so a failed ReadDump ends here.
  if (!dump.contains("elements")) return nullptr;
  // The result points into `dump` and must not outlive it.
  for (const auto& e : dump["elements"])
    if (e["path"] == path) return &e;
  return nullptr;
}
