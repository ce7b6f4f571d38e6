#pragma once
// Preference store facility: the key-value store every persistent value of the game lives in.
//
// The file is SQLite; its schema is part of the save format so tools and tests can read a save:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)
//   kind 0 = int (INTEGER value), 1 = float (REAL), 2 = string (TEXT)
// Reads are served from memory (loaded at Open). Writes collect in memory and reach the file in one
// transaction per Commit(), which the frame loop calls once at the end of every frame.
//
// Contract (other code is written against exactly this):
//   - Open() on a file that is not a readable database or has another schema moves it aside to a
//     timestamped backup beside it, logs an error, and starts with the rows of a damaged save that can
//     still be read (none for anything else). The player's file is never overwritten.
//   - A store that cannot be written (read-only folder or file, full disk, no room for SQLite's side
//     files) reads the file read-only, logs one error, keeps the changes pending and tries to open the
//     file for writing again every 120 commits (also after 120 failed commits in a row); when the file
//     could not even be read it stays in memory only (writing would replace the save with defaults).
//     Either way TakeWriteTrouble() hands the reason out once, for the player to be told.
//   - A file another running game holds (an advisory lock on the file, held while open) is left
//     alone: Open() returns false, InUse() is true, and nothing is ever written.
//   - A hot rollback journal (a write cut short before the file was in write-ahead mode) is rolled
//     back on open, with a warning.
//   - Get of a key stored with another kind returns the default.
//   - Set of a key with another kind replaces the entry (and its kind).
//   - A row the file holds with a kind and value that do not match is skipped with an error line (Get
//     gives the default) and moved into the table "rejected" at the next commit, once (a number in a
//     text row is read as its text, with a warning):
//       CREATE TABLE rejected(key TEXT NOT NULL, kind, value, reason TEXT, time TEXT)
//     SetAside() does the same for a row the game itself cannot read.
//   - A failed Commit (disk full, another program holding the file) keeps the changes and retries
//     them at the next Commit; the error is logged once until a Commit succeeds again.
// Frame thread only. Implemented in platform/prefs/*.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kind an entry is held as (the file's `kind` column); None: no entry.
enum class PrefsKind { None = -1, Int = 0, Float = 1, String = 2 };

class PrefsStore {
 public:
  PrefsStore();
  ~PrefsStore();                          // closes (commits what is pending)
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  static PrefsStore& Instance();          // before Open() it is an empty in-memory store
  // Creates the folder when missing. An empty path opens DefaultPath(). Replaces whatever was in
  // memory with the file's content (closing the previous file first).
  bool Open(const std::string& path);     // false only when nothing could be opened (stays in memory)
  void Close();                           // commits what is pending, then closes; the store is empty again
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string def = "") const;
  bool HasKey(std::string_view key) const;
  PrefsKind KindOf(std::string_view key) const;
  // Copies the key's row, as the file holds it now, into the rejected rows at the next commit (in the
  // same transaction as the frame's writes, so the row is kept before the key is written again).
  void SetAside(std::string_view key, std::string_view reason);
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  void DeleteAll();
  void Commit();                          // one transaction for everything set since the last Commit
  const std::string& Path() const;
  static std::string DefaultPath();       // $XDG_DATA_HOME/tidytown/prefs.sqlite3 (default ~/.local/share/tidytown/)
  static std::string DataFolder();        // folder of DefaultPath: the log file and analytics file live there

  // Moving a save out and back in (the settings' export and import):
  // The save as the game sees it now, pending changes included: the bytes of a whole SQLite file in
  // the save format, with no write-ahead log beside it. False, with the reason, when it cannot be made.
  bool Snapshot(std::vector<std::uint8_t>& out, std::string* error) const;
  // Replaces every entry with those of `bytes` (a Snapshot, or a file the player chose), after checking
  // them as a damaged save is checked, and strictly: a file that is no database, is damaged, has
  // another schema, holds a row that does not fit its kind or holds nothing is refused, and the save
  // stays exactly as it was. A copy of the save as it was is kept beside it first
  // ("<path>.before-import-YYYYMMDD-HHMMSS"). The new entries reach the file in one transaction, at
  // once. False with the reason (for the player) when refused or when the file cannot be written now.
  bool Import(const std::vector<std::uint8_t>& bytes, std::string* error);
  // From now on nothing reaches the file (the values the running game still holds belong to the save
  // that was replaced; the game restarts on the new one). Undone by Open and Close.
  void StopWriting();
  bool WritingStopped() const;

  bool IsOpen() const;                    // a file is attached (it may still refuse writes)
  bool InUse() const;                     // Open() found the file held by another running game
  // Why changes do not reach the file, once per stretch of trouble (then empty until it recurs).
  std::string TakeWriteTrouble();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
