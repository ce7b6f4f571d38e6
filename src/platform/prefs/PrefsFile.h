#pragma once
// The SQLite side of the preference store: validates a file, reads its entries, writes batches.
// It decides nothing about what the game sees; PrefsStore does that from the outcome.
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SqliteHandle.h"
#include "platform/prefs/WalCheckpointer.h"

namespace engine {

class PrefsFile {
 public:
  enum class Status {
    Ok,          // a preference database (possibly new and empty)
    Foreign,     // not a readable database, or one of another schema: to be moved aside
    Unreadable,  // could not be read for a reason that says nothing about the content (locked,
                 // permissions, I/O): the file must be left alone
  };
  struct Aside {
    std::string key;
    std::string reason;
  };

  struct Outcome {
    Status status = Status::Ok;
    std::string reason;  // why not Ok
    std::vector<std::pair<std::string, PrefsValue>> entries;
    std::vector<std::string> skipped;  // rows whose value does not fit their kind, described
    std::vector<Aside> skippedRows;    // the same rows: key and what is wrong
    std::vector<std::string> converted;  // rows read in another form without loss, described
    bool writable = true;
    std::string notWritableReason;
    bool journalRolledBack = false;  // a write cut short was undone before the file was read
  };

  struct Change {
    const std::string* key;
    const PrefsValue* value;
  };

  ~PrefsFile() { Close(); }

  // Never writes to a file that turns out Foreign: the schema is created only in an empty database.
  Outcome Open(const std::string& path);
  void Close();

  // The file's rows, read without writing anything (not even side files), for a file that cannot be
  // opened for writing: status Ok with writable false, or Unreadable when even that fails.
  static Outcome ReadOnly(const std::string& path, const std::string& whyNotWritable);
  // Every row of a damaged file that can still be read, checked as Open checks them.
  static Outcome Salvage(const std::string& path);

  // One transaction: the asides copied first, then the changes; everything or nothing. Empty on
  // success, else what went wrong.
  std::string Write(bool clearFirst, const std::vector<Change>& changes, const std::vector<Aside>& asides = {});

  // The checks a file goes through on open, for any connection (a save image in memory too). Each
  // fills out.status and out.reason when the content is not usable. `full` checks every index as well.
  static Status Classify(int rc);
  static void QuickCheck(const SqliteConnection& db, Outcome& out, int* rc = nullptr, bool full = false);
  static void CheckSchema(const SqliteConnection& db, Outcome& out, bool& hasTable);
  // Every row of the prefs table into out.entries, the ones that do not fit their kind into out.skipped.
  static void LoadFrom(const SqliteConnection& db, Outcome& out);

 private:
  static bool RollBackHotJournal(const std::string& path);
  void Load(Outcome& out);
  // Reads the row's key, kind and value from columns first.. of a statement into out.
  static void ReadRow(sqlite3_stmt* st, int first, Outcome& out);

  SqliteConnection db_;
  WalCheckpointer checkpointer_;  // stopped before db_ closes
  // Prepared once per connection: a commit in a steady frame parses nothing and builds no program.
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement clear_;
  SqliteStatement aside_;
  SqliteStatement drop_;
  bool tableExists_ = false;
};

}  // namespace engine
