#pragma once
// Copies a save's write-ahead log back into the file on a thread of its own. A commit in WAL mode
// only appends to the log; the copy back, with its flush to the disk (milliseconds), used to be done
// by whichever commit found the log long, and so inside a frame.
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/SqliteHandle.h"

namespace engine {

class WalCheckpointer {
 public:
  // A copy is asked for once the log holds this many pages. The game commits most frames, a few
  // pages each, while the save itself is a few dozen pages: a copy back writes those and flushes the
  // log and the file to the disk, whatever the log's length, so copies are batched four times as far
  // apart as SQLite's own default (1000 pages) would have them, for a log of up to about 16 MB.
  explicit WalCheckpointer(int pagesBeforeCopy = 4000) : pagesBeforeCopy_(pagesBeforeCopy) {}
  ~WalCheckpointer() { Stop(); }
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Takes over the log of `writer`, a connection in WAL mode to `path`: its commits no longer copy
  // back themselves. False (and the writer keeps its own copying) when no second connection opens.
  bool Start(sqlite3* writer, const std::string& path);
  // Waits for a copy under way. What is left is copied back when the writer closes, as before.
  void Stop();
  // Until no copy is asked for or under way.
  void WaitIdle();

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Run();

  const int pagesBeforeCopy_;
  sqlite3* writer_ = nullptr;
  SqliteConnection db_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool wanted_ = false, busy_ = false, stopping_ = false;
  int failures_ = 0, lastFailure_ = SQLITE_OK;
};

}  // namespace engine
