#include "platform/prefs/PrefsFile.h"

#include <algorithm>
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
      drop_ = SqliteStatement();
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
    // The check lists every broken cell; the first two lines say where, and the log line stays whole.
    std::string brief;
    for (std::size_t at = 0, lines = 0; at < verdict.size() && lines < 2; ++lines) {
      const std::size_t end = std::min(verdict.find('\n', at), verdict.size());
      brief += (lines ? "; " : "") + verdict.substr(at, std::min<std::size_t>(end - at, 160));
      at = end + 1;
    }
    out.reason = "damaged: " + brief;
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

void PrefsFile::ReadRow(sqlite3_stmt* st, int first, Outcome& out) {
  std::string key = Text(st, first);
  const sqlite3_int64 kind = sqlite3_column_int64(st, first + 1);
  const int value = first + 2;
  const int type = sqlite3_column_type(st, value);
  std::string problem;
  if (kind == 0 && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(st, value);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<0>, int(v)));
    else
      problem = "kind 0 (int) holds " + std::to_string(v) + ", beyond a 32-bit integer";
  } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
    // SQLite keeps a NaN as NULL; a float entry has no other reason to be NULL.
    const double d = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(st, value);
    const float f = std::fabs(d) > std::numeric_limits<float>::max() ? float(std::copysign(INFINITY, d)) : float(d);
    out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<1>, f));
  } else if (kind == 2 && type == SQLITE_TEXT) {
    out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<2>, Text(st, value)));
  } else if (kind == 2 && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
    // A number where a text belongs (a save edited by hand, an amount written as a number): its text
    // in SQLite's own lossless form is what the value meant.
    std::string text = Text(st, value);
    out.converted.push_back("'" + key + "': kind 2 (string) holds the number " + text + "; read as the text \"" + text + "\"");
    out.entries.emplace_back(std::move(key), PrefsValue(std::in_place_index<2>, std::move(text)));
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

void PrefsFile::Load(Outcome& out) {
  if (!tableExists_) return;  // an empty database that could not be given its table
  LoadFrom(db_, out);
}

void PrefsFile::LoadFrom(const SqliteConnection& db, Outcome& out) {
  SqliteStatement rows(db.get(), "SELECT key, kind, value FROM prefs");
  int rc = rows.ok() ? SQLITE_OK : rows.rc();
  while (rows.ok() && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) ReadRow(rows.get(), 0, out);
  if (rc != SQLITE_DONE) {
    out.status = Classify(rc);
    out.reason = db.Message();
    out.entries.clear();
  }
}

PrefsFile::Outcome PrefsFile::ReadOnly(const std::string& path, const std::string& whyNotWritable) {
  // Plain read-only first (it sees a write-ahead log not yet copied back); then without locks or side
  // files at all, for a folder where not even those can be made (full disk, read-only folder).
  for (bool immutable : {false, true}) {
    Outcome out;
    SqliteConnection db;
    if (db.OpenReadOnlyUri(path, immutable) != SQLITE_OK) continue;
    bool hasTable = false;
    CheckSchema(db, out, hasTable);
    if (out.status != Status::Ok) {
      if (out.status == Status::Foreign) return out;
      continue;
    }
    if (hasTable) LoadFrom(db, out);
    if (out.status != Status::Ok) continue;
    out.writable = false;
    out.notWritableReason = whyNotWritable;
    return out;
  }
  Outcome out;
  out.status = Status::Unreadable;
  out.reason = whyNotWritable;
  return out;
}

PrefsFile::Outcome PrefsFile::Salvage(const std::string& path) {
  Outcome out;
  SqliteConnection db;
  if (db.OpenReadOnlyUri(path, true) != SQLITE_OK) return out;
  bool hasTable = false;
  CheckSchema(db, out, hasTable);
  if (out.status != Status::Ok || !hasTable) return Outcome{};
  // Rows in rowid order; a damaged page ends a scan, so the scan starts again past it. Seeks below
  // the damaged page's last rowid fail and seeks past it succeed: a binary search finds its end.
  SqliteStatement from(db.get(), "SELECT key, kind, value, rowid FROM prefs WHERE rowid > ?1 ORDER BY rowid");
  if (!from.ok()) return out;
  sqlite3_stmt* st = from.get();
  auto readsFrom = [&](sqlite3_int64 after) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, after);
    return sqlite3_step(st);
  };
  sqlite3_int64 last = std::numeric_limits<sqlite3_int64>::min();
  int rc = readsFrom(last);
  for (int gaps = 0; gaps < 64;) {
    while (rc == SQLITE_ROW) {
      ReadRow(st, 0, out);
      last = sqlite3_column_int64(st, 3);
      rc = sqlite3_step(st);
    }
    if (rc == SQLITE_DONE) break;
    ++gaps;
    // Find a start past the damage by doubling the jump, then the lowest such start.
    sqlite3_int64 bad = last, good = 0;
    bool found = false;
    for (int shift = 0; shift < 62 && !found; ++shift) {
      const sqlite3_int64 jump = sqlite3_int64(1) << shift;
      if (last > std::numeric_limits<sqlite3_int64>::max() - jump) break;
      const int r = readsFrom(last + jump);
      if (r == SQLITE_ROW || r == SQLITE_DONE) found = true, good = last + jump;
      else bad = last + jump;
    }
    if (!found) break;
    while (good - bad > 1) {
      const sqlite3_int64 mid = bad + (good - bad) / 2;
      const int r = readsFrom(mid);
      (r == SQLITE_ROW || r == SQLITE_DONE ? good : bad) = mid;
    }
    last = good;
    rc = readsFrom(last);
  }
  return out;
}

void PrefsFile::Close() {
  checkpointer_.Stop();
  begin_ = SqliteStatement();
  commit_ = SqliteStatement();
  rollback_ = SqliteStatement();
  upsert_ = SqliteStatement();
  clear_ = SqliteStatement();
  aside_ = SqliteStatement();
  drop_ = SqliteStatement();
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
    // The row set aside goes: the key reads as the value in use from now on (written below when the
    // game set one), so it is never set aside again.
    drop_ = SqliteStatement(db_.get(), "DELETE FROM prefs WHERE key = ?1");
    if (!drop_.ok()) return fail();
  }
  for (const Aside& a : asides) {
    sqlite3_stmt* st = aside_.get();
    sqlite3_bind_text(st, 1, a.key.data(), int(a.key.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, a.reason.data(), int(a.reason.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return fail();
    sqlite3_stmt* drop = drop_.get();
    sqlite3_bind_text(drop, 1, a.key.data(), int(a.key.size()), SQLITE_STATIC);
    rc = sqlite3_step(drop);
    sqlite3_reset(drop);
    sqlite3_clear_bindings(drop);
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
