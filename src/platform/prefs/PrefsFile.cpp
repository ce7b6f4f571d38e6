#include "platform/prefs/PrefsFile.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <strings.h>

namespace engine {
namespace {

// SQLite records this without "IF NOT EXISTS", so the file shows the save format's schema verbatim.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

constexpr const char* kCreateRejected =
    "CREATE TABLE IF NOT EXISTS rejected(key TEXT NOT NULL, kind, value, reason TEXT, time TEXT)";

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "INTEGER";
    case SQLITE_FLOAT: return "REAL";
    case SQLITE_TEXT: return "TEXT";
    case SQLITE_BLOB: return "BLOB";
    default: return "NULL";
  }
}

std::string Text(sqlite3_stmt* st, int column) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return p ? std::string(p, std::size_t(sqlite3_column_bytes(st, column))) : std::string();
}

}  // namespace

PrefsFile::Status PrefsFile::Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Status::Foreign : Status::Unreadable;
}

PrefsFile::Outcome PrefsFile::Open(const std::string& path) {
  Close();
  tableExists_ = false;
  Outcome out;

  // An existing file is judged through a read-only connection first: a read-write one would replay
  // and checkpoint a write-ahead log on close, writing to a file that may yet have to be moved aside
  // untouched.
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > 0 && !ec) {
    for (int attempt = 0;; ++attempt) {
      SqliteConnection probe;
      if (const int rc = probe.Open(path, true); rc != SQLITE_OK) {
        out.status = Status::Unreadable;
        out.reason = sqlite3_errstr(rc);
        return out;
      }
      bool hasTable = false;
      int rc = SQLITE_OK;
      QuickCheck(probe, out, &rc);
      // A write cut short before the file was in write-ahead mode leaves a hot rollback journal, which
      // only a connection that may write rolls back: a read-only one refuses the file for good.
      if (rc == SQLITE_READONLY_ROLLBACK && attempt == 0) {
        probe.Close();
        out = Outcome{};
        if (RollBackHotJournal(path)) {
          out.journalRolledBack = true;
          continue;
        }
        out.status = Status::Unreadable;
        out.reason = "a write cut short left a journal that could not be rolled back";
        return out;
      }
      if (out.status != Status::Ok) return out;
      if (CheckSchema(probe, out, hasTable), out.status != Status::Ok) return out;
      break;
    }
  }

  if (const int rc = db_.Open(path); rc != SQLITE_OK) {
    out.status = Status::Unreadable;
    out.reason = sqlite3_errstr(rc);
    return out;
  }
  if (CheckSchema(db_, out, tableExists_), out.status != Status::Ok) return out;

  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    out.writable = false;
    out.notWritableReason = "the file is read-only";
  } else {
    // WAL stays in the file once set, but synchronous belongs to the connection: set both every time.
    if (db_.Exec("PRAGMA journal_mode=WAL") != SQLITE_OK || db_.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        db_.Exec(kCreateTable) != SQLITE_OK) {
      out.writable = false;
      out.notWritableReason = db_.Message();
    } else {
      tableExists_ = true;
      upsert_ = SqliteStatement(db_.get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
      // Made on the first row set aside only, so a save without one keeps the one table it always had.
      aside_ = SqliteStatement();
      clear_ = SqliteStatement(db_.get(), "DELETE FROM prefs");
      // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
      begin_ = SqliteStatement(db_.get(), "BEGIN IMMEDIATE");
      commit_ = SqliteStatement(db_.get(), "COMMIT");
      rollback_ = SqliteStatement(db_.get(), "ROLLBACK");
      if (!upsert_.ok() || !clear_.ok() || !begin_.ok() || !commit_.ok() || !rollback_.ok()) {
        out.writable = false;
        out.notWritableReason = db_.Message();
      } else {
        checkpointer_.Start(db_.get(), path);
      }
    }
  }

  Load(out);
  return out;
}

bool PrefsFile::RollBackHotJournal(const std::string& path) {
  SqliteConnection db;
  if (db.Open(path) != SQLITE_OK) return false;
  // Any read takes the shared lock, and taking it rolls the journal back.
  SqliteStatement read(db.get(), "SELECT count(*) FROM sqlite_master");
  return read.ok() && sqlite3_step(read.get()) == SQLITE_ROW;
}

void PrefsFile::QuickCheck(const SqliteConnection& db, Outcome& out, int* rcOut, bool full) {
  // A damaged page anywhere (not only in the rows read later) would fail a later write; find it now.
  SqliteStatement check(db.get(), full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
  const int rc = check.ok() ? sqlite3_step(check.get()) : check.rc();
  if (rcOut) *rcOut = rc;
  if (rc != SQLITE_ROW) {
    out.status = Classify(rc);
    out.reason = db.Message();
    return;
  }
  const std::string verdict = Text(check.get(), 0);
  if (verdict != "ok") {
    out.status = Status::Foreign;
    out.reason = "damaged: " + verdict;
  }
}

void PrefsFile::CheckSchema(const SqliteConnection& db, Outcome& out, bool& hasTable) {
  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int pk;
  };
  static constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  hasTable = false;

  SqliteStatement info(db.get(), "PRAGMA table_info(prefs)");
  if (!info.ok()) {
    out.status = Classify(info.rc());
    out.reason = db.Message();
    return;
  }
  int n = 0;
  bool matches = true;
  std::string found;
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::string name = Text(info.get(), 1), type = Text(info.get(), 2);
    const int notNull = sqlite3_column_int(info.get(), 3), pk = sqlite3_column_int(info.get(), 5);
    found += (n ? ", " : "") + name + (type.empty() ? "" : " " + type);
    matches = matches && n < 3 && strcasecmp(name.c_str(), kExpected[n].name) == 0 &&
              strcasecmp(type.c_str(), kExpected[n].type) == 0 && notNull == kExpected[n].notNull &&
              pk == kExpected[n].pk;
    ++n;
  }
  if (rc != SQLITE_DONE) {
    out.status = Classify(rc);
    out.reason = db.Message();
    return;
  }
  if (n > 0) {
    if (matches && n == 3) {
      hasTable = true;
    } else {
      out.status = Status::Foreign;
      out.reason = "its prefs table has the columns (" + found + ")";
    }
    return;
  }

  // No prefs table: fine for an empty database (a new file), foreign if it holds anything else.
  SqliteStatement other(db.get(), "SELECT name FROM sqlite_master LIMIT 1");
  rc = other.ok() ? sqlite3_step(other.get()) : other.rc();
  if (rc == SQLITE_ROW) {
    out.status = Status::Foreign;
    out.reason = "it holds '" + Text(other.get(), 0) + "' and no prefs table";
  } else if (rc != SQLITE_DONE) {
    out.status = Classify(rc);
    out.reason = db.Message();
  }
}

void PrefsFile::Load(Outcome& out) {
  if (!tableExists_) return;  // an empty database that could not be given its table
  ReadRows(db_, out);
}

void PrefsFile::ReadRows(const SqliteConnection& db, Outcome& out) {
  SqliteStatement rows(db.get(), "SELECT key, kind, value FROM prefs");
  int rc = rows.ok() ? SQLITE_OK : rows.rc();
  sqlite3_stmt* st = rows.get();
  while (rows.ok() && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = Text(st, 0);
    const sqlite3_int64 kind = sqlite3_column_int64(st, 1);
    const int type = sqlite3_column_type(st, 2);
    std::string problem;
    if (kind == 0 && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<0>, int(v)));
      else
        problem = "kind 0 (int) holds " + std::to_string(v) + ", beyond a 32-bit integer";
    } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL; a float entry has no other reason to be NULL.
      const double d = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(st, 2);
      const float f = std::fabs(d) > std::numeric_limits<float>::max() ? float(std::copysign(INFINITY, d)) : float(d);
      out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<1>, f));
    } else if (kind == 2 && type == SQLITE_TEXT) {
      out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<2>, Text(st, 2)));
    } else if (kind >= 0 && kind <= 2) {
      static constexpr const char* kNeeds[] = {"kind 0 (int) needs an INTEGER value", "kind 1 (float) needs a REAL value",
                                               "kind 2 (string) needs a TEXT value"};
      problem = std::string(kNeeds[kind]) + ", found " + TypeName(type);
    } else {
      problem = "unknown kind " + std::to_string(kind);
    }
    if (!problem.empty()) {
      out.skipped.push_back("'" + key + "': " + problem);
      out.skippedRows.push_back({key, problem});
    }
  }
  if (rc != SQLITE_DONE) {
    out.status = Classify(rc);
    out.reason = db.Message();
    out.entries.clear();
  }
}

void PrefsFile::Close() {
  checkpointer_.Stop();
  begin_ = SqliteStatement();
  commit_ = SqliteStatement();
  rollback_ = SqliteStatement();
  upsert_ = SqliteStatement();
  clear_ = SqliteStatement();
  aside_ = SqliteStatement();
  db_.Close();
}

std::string PrefsFile::Write(bool clearFirst, const std::vector<Change>& changes, const std::vector<Aside>& asides) {
  if (!db_.get() || !upsert_.ok() || !begin_.ok()) return "the file is not open for writing";
  auto fail = [&] {
    std::string why = db_.Message();
    if (!sqlite3_get_autocommit(db_.get())) rollback_.Run();
    return why;
  };
  // There is no busy timeout on purpose: a frame never waits for a lock; the next frame simply tries again.
  if (begin_.Run() != SQLITE_OK) return fail();
  if (!asides.empty() && !aside_.ok()) {
    if (db_.Exec(kCreateRejected) != SQLITE_OK) return fail();
    aside_ = SqliteStatement(db_.get(),
                             "INSERT INTO rejected(key, kind, value, reason, time) SELECT key, kind, value, ?2, "
                             "datetime('now', 'localtime') FROM prefs WHERE key = ?1");
    if (!aside_.ok()) return fail();
  }
  for (const Aside& a : asides) {
    sqlite3_stmt* st = aside_.get();
    sqlite3_bind_text(st, 1, a.key.data(), int(a.key.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, a.reason.data(), int(a.reason.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return fail();
  }
  if (clearFirst && clear_.Run() != SQLITE_OK) return fail();
  sqlite3_stmt* st = upsert_.get();
  for (const Change& c : changes) {
    sqlite3_bind_text(st, 1, c.key->data(), int(c.key->size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, int(c.value->index()));
    switch (c.value->index()) {
      case 0: sqlite3_bind_int(st, 3, std::get<0>(*c.value)); break;
      case 1: sqlite3_bind_double(st, 3, double(std::get<1>(*c.value))); break;
      default: {
        const std::string& s = std::get<2>(*c.value);
        sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
      }
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
      sqlite3_clear_bindings(st);
      return fail();
    }
  }
  sqlite3_clear_bindings(st);
  if (commit_.Run() != SQLITE_OK) return fail();
  return "";
}

}  // namespace engine
