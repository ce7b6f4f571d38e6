/*
 * Turns a list of entries into the bytes of a SQLite database and back, working on in-memory
 * databases only. Write fills a fresh prefs table in one transaction and serializes it. Read goes
 * the other way, from cheap tests on the raw bytes to the PrefsFile checks on a connection opened
 * over a copy of them. Both keep no state between calls and report failure through their results,
 * with a reason worded to be shown.
 */
#include "platform/prefs/PrefsImage.h"

#include <cstring>

#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/SqliteHandle.h"

namespace engine::prefs_image {
namespace {

constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: the first 16 bytes of every file
constexpr std::size_t kHeaderBytes = 100;

// Bytes 18 and 19 of the header say whether the file expects a write-ahead log beside it (2) or not
// (1). An image has no log, and a memory database cannot have one: it is read as a plain file.
void DropWalMark(unsigned char* header, std::size_t size) {
  if (size < kHeaderBytes) return;
  if (header[18] == 2) header[18] = 1;
  if (header[19] == 2) header[19] = 1;
}

std::string EntryCountText(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

bool Write(const Entries& entries, std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  SqliteConnection db;
  // Every failure leaves through here, so the caller finds out empty rather than holding stale
  // bytes.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    out.clear();
    return false;
  };
  if (db.Open(":memory:") != SQLITE_OK) return fail("no memory for a copy of the save");
  if (db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") != SQLITE_OK ||
      db.Exec("BEGIN") != SQLITE_OK)
    return fail(db.Message());
  {
    // When a key appears twice in entries, the later value replaces the earlier one.
    SqliteStatement insert(db.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!insert.ok()) return fail(db.Message());
    sqlite3_stmt* st = insert.get();
    for (const auto& [key, value] : entries) {
      // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because entries
      // outlives the statement and is not changed here.
      sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
      // The variant's index is stored as the kind: 0 for an int, 1 for a float, 2 for text.
      // Reordering the alternatives of PrefsValue would change the meaning of saved rows.
      sqlite3_bind_int(st, 2, int(value.index()));
      switch (value.index()) {
        case 0: sqlite3_bind_int(st, 3, std::get<0>(value)); break;
        case 1: sqlite3_bind_double(st, 3, double(std::get<1>(value))); break;
        default: {
          const std::string& s = std::get<2>(value);
          sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
        }
      }
      if (insert.Run() != SQLITE_OK) return fail(db.Message());
    }
  }
  if (db.Exec("COMMIT") != SQLITE_OK) return fail(db.Message());
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
  if (!bytes || size <= 0) return fail("SQLite could not write the copy out");
  // With flags 0 the serialized block belongs to the caller, so it is copied out and then given
  // back to SQLite.
  out.assign(bytes, bytes + size);
  sqlite3_free(bytes);
  DropWalMark(out.data(), out.size());
  return true;
}

ReadResult Read(const std::vector<std::uint8_t>& bytes) {
  ReadResult result;
  if (bytes.empty()) {
    result.reason = "the file is empty";
    return result;
  }
  if (bytes.size() > kMaxBytes) {
    // The shift rounds down to whole megabytes: 40,000,000 bytes are reported as 38 MB.
    result.reason = "the file is " + std::to_string(bytes.size() >> 20) + " MB, too large for a save";
    return result;
  }
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    result.reason = "it is not a save file";
    return result;
  }
  SqliteConnection db;
  if (db.Open(":memory:") != SQLITE_OK) {
    result.reason = "no memory to read it";
    return result;
  }
  // SQLite owns the copy from here on and frees it when the connection closes.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) {
    result.reason = "no memory to read it";
    return result;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  DropWalMark(copy, bytes.size());
  const auto size = sqlite3_int64(bytes.size());
  // FREEONCLOSE hands over the buffer even when this call fails, so the error path must not free
  // copy.
  if (const int rc = sqlite3_deserialize(db.get(), "main", copy, size, size,
                                         SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
      rc != SQLITE_OK) {
    result.reason = "it is not a readable database (" + std::string(sqlite3_errstr(rc)) + ")";
    return result;
  }

  PrefsFile::Outcome checked;
  PrefsFile::QuickCheck(db, checked, nullptr, true);
  bool hasTable = false;
  if (checked.status == PrefsFile::Status::Ok) PrefsFile::CheckSchema(db, checked, hasTable);
  // A database without the table skips loading and is refused below for having no entries.
  if (checked.status == PrefsFile::Status::Ok && hasTable) PrefsFile::LoadFrom(db, checked);
  if (checked.status != PrefsFile::Status::Ok) {
    result.reason = "it is damaged or not a save of this game (" + checked.reason + ")";
    return result;
  }
  // A single unfit row refuses the whole import, and the message quotes only the first of them.
  if (!checked.skipped.empty()) {
    result.reason = EntryCountText(checked.skipped.size()) + " in it cannot be read (" + checked.skipped.front() + ")";
    return result;
  }
  if (checked.entries.empty()) {
    result.reason = "it holds no progress";
    return result;
  }
  result.ok = true;
  result.entries = std::move(checked.entries);
  return result;
}

}  // namespace engine::prefs_image
