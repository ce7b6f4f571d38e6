#pragma once
// Driving a booted game with an input script and reading its UI dump, as the executable's --script
// and --dump-ui do: the script is written to a file, played through the game's own backend (which
// pumps the input it queues) and the dump read back.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/headless_game.h"

// Writes `script` (lines of JSON) to `file` and plays it on the started game for `seconds` of
// frames or until it quits; the script's exit code.
int PlayScript(HeadlessGame& game, const std::filesystem::path& file, const std::string& script, double seconds);
// A dump the script wrote; a discarded value when the file is missing or broken.
nlohmann::json ReadDump(const std::filesystem::path& file);
// The dumped element at that UI path, or nullptr.
const nlohmann::json* DumpElement(const nlohmann::json& dump, const std::string& path);
