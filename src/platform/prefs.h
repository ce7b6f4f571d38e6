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
//     timestamped backup beside it, logs an error, and starts empty. The player's file is never overwritten.
//   - A store that cannot be written (read-only folder, full disk) logs one error and goes on in memory.
//   - Get of a key stored with another kind returns the default.
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
 public:
  static PrefsStore& Instance();          // before Open() it is an empty in-memory store
  bool Open(const std::string& path);     // false only when nothing could be opened (stays in memory)
  void Close();                           // commits what is pending, then closes
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string def = "") const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  void DeleteAll();
  void Commit();                          // one transaction for everything set since the last Commit
  const std::string& Path() const;
  static std::string DefaultPath();       // $XDG_DATA_HOME/tidytown/prefs.sqlite3 (default ~/.local/share/tidytown/)
  static std::string DataFolder();        // folder of DefaultPath: the log file and analytics file live there
};

}  // namespace engine
