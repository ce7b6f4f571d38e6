#pragma once
// A save as one block of bytes: what an export hands the player and an import brings back. The bytes
// are a whole SQLite file in the save format, without a write-ahead log, so any SQLite tool opens it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace engine::prefs_image {

using Entries = std::vector<std::pair<std::string, PrefsValue>>;

// A file larger than this is no save of this game (a long-played one is a few hundred kilobytes).
constexpr std::size_t kMaxBytes = 32u << 20;

// The entries as a save file. False, with the reason, when SQLite cannot build it (out of memory).
bool Write(const Entries& entries, std::vector<std::uint8_t>& out, std::string* error);

struct ReadResult {
  bool ok = false;
  std::string reason;  // why the bytes are refused, for the player and the log
  Entries entries;
};

// Checks bytes the way a save is checked when it is opened, and refuses where an open would repair:
// not a database, a damaged page or index, another schema, any row whose value does not fit its kind,
// or no entries at all. Reads from memory only; nothing is written anywhere.
ReadResult Read(const std::vector<std::uint8_t>& bytes);

}  // namespace engine::prefs_image
