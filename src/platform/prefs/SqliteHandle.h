#pragma once
// Owning handles for SQLite connections and statements, so that every early return closes what it opened.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);  // check ok() / rc()
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& o) noexcept;
  SqliteStatement& operator=(SqliteStatement&& o) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  // Steps a statement that returns no rows to its end and resets it for the next run (bindings stay).
  // SQLITE_OK when it ran to the end, else the error code of the step.
  int Run() const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

class SqliteConnection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection() { Close(); }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Opens read-write, creating the file when missing (or read-only: never writes to the file nor to
  // its side files' content). Returns the SQLite result code.
  int Open(const std::string& path, bool readOnly = false);
  // Read-only through a URI; immutable: no locks and no side files at all (a log not yet copied back
  // is not seen), for a file whose folder takes no new files.
  int OpenReadOnlyUri(const std::string& path, bool immutable);
  void Close();
  sqlite3* get() const { return db_; }

  // Runs statements that return no rows of interest. Returns the SQLite result code.
  int Exec(const char* sql);
  // The connection's last error text ("database or disk is full", ...).
  std::string Message() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine
