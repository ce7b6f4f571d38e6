/*
 * Wraps the SQLite C calls so that a failed open or prepare leaves a null handle while its result
 * code goes back to the caller. Both ways of opening first close the old connection and then
 * install the allocator, which SQLite accepts only before it initialises.
 */
#include "platform/prefs/SqliteHandle.h"

#include <utility>

#include "platform/log.h"
#include "platform/prefs/SqliteMemory.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  rc_ = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  if (rc_ != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

// The reset follows even a failed step, since a statement left in the middle of a run cannot be
// bound again. A statement that yields a row returns SQLITE_ROW, which callers see as not OK.
int SqliteStatement::Run() const {
  const int rc = sqlite3_step(stmt_);
  sqlite3_reset(stmt_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left null, and finalizing null does nothing, so the statement is finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept
    : stmt_(std::exchange(o.stmt_, nullptr)), rc_(o.rc_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
  if (this != &o) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(o.stmt_, nullptr);
    rc_ = o.rc_;
  }
  return *this;
}

int SqliteConnection::Open(const std::string& path, bool readOnly) {
  Close();
  if (static bool told = false; !sqlite_memory::Install() && !told) {
    told = true;
    log::Warning("SQLite was started before the save could give it its own memory; every commit calls the heap");
  }
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  // SQLite can hand back a handle even when opening fails, and that handle still has to be closed.
  if (rc != SQLITE_OK) Close();
  else sqlite3_extended_result_codes(db_, 1);
  return rc;
}

int SqliteConnection::OpenReadOnlyUri(const std::string& path, bool immutable) {
  Close();
  sqlite_memory::Install();
  std::string uri = "file:";
  for (const char c : path) {
    // These three would end the path or start an escape inside a URI; '#' (0x23) becomes %23.
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      uri += '%';
      uri += kHex[(unsigned char)c >> 4];
      uri += kHex[(unsigned char)c & 15];
    } else {
      uri += c;
    }
  }
  uri += immutable ? "?immutable=1" : "?mode=ro";
  const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) Close();
  else sqlite3_extended_result_codes(db_, 1);
  return rc;
}

void SqliteConnection::Close() {
  // Statements are finalized by their owners first; close_v2 would otherwise keep the file open.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteConnection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string SqliteConnection::Message() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

}  // namespace engine
