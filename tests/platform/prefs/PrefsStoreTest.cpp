#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/prefs.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;
using engine::PrefsStore;
using engine::log::Level;

namespace {

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A second connection to the store's file, as a tool reading a save would open it.
class Reader {
 public:
  explicit Reader(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
  ~Reader() { sqlite3_close(db_); }
  // The first column of each row, as text ("" for NULL).
  std::vector<std::string> Column(const std::string& sql) const {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out.emplace_back(t ? t : "");
    }
    sqlite3_finalize(st);
    return out;
  }
  std::string One(const std::string& sql) const {
    auto rows = Column(sql);
    return rows.empty() ? "<none>" : rows.front();
  }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("tidytown-prefs-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir_);
    path_ = dir_ / "prefs.sqlite3";
  }
  void TearDown() override {
    store_.Close();
    engine::Clock::ResetForTests();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  fs::path path_;
  PrefsStore store_;
};

TEST_F(PrefsStoreTest, EachKindSurvivesReopenInTheSaveFormat) {
  const fs::path nested = dir_ / "not" / "yet" / "there" / "prefs.sqlite3";  // the folder is created
  LogCapture logs;
  ASSERT_TRUE(store_.Open(nested.string()));

  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"half", 1.5f}, {"tiny", 1e-38f}, {"third", 1.f / 3}, {"inf", INFINITY}, {"ninf", -INFINITY}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""}, {"plain", "hello"}, {"中文键", "枚举转换"}, {"quote", "it's \"x\"; DROP"},
      {"nul", std::string("a\0b", 3)}, {"long", std::string(100000, 'z')}};
  for (auto& [k, v] : ints) store_.SetInt(k, v);
  for (auto& [k, v] : floats) store_.SetFloat(k, v);
  for (auto& [k, v] : strings) store_.SetString(k, v);
  store_.SetFloat("nan", NAN);
  store_.Close();  // no Commit: closing writes what is pending

  {
    Reader file(nested);
    EXPECT_EQ(file.One("SELECT sql FROM sqlite_master WHERE name='prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    EXPECT_EQ(file.One("SELECT kind || typeof(value) FROM prefs WHERE key='max'"), "0integer");
    EXPECT_EQ(file.One("SELECT kind || typeof(value) FROM prefs WHERE key='half'"), "1real");
    EXPECT_EQ(file.One("SELECT kind || typeof(value) FROM prefs WHERE key='plain'"), "2text");
    EXPECT_EQ(file.One("SELECT value FROM prefs WHERE key='中文键'"), "枚举转换");
  }

  ASSERT_TRUE(store_.Open(nested.string()));
  for (auto& [k, v] : ints) EXPECT_EQ(store_.GetInt(k, 42), v) << k;
  for (auto& [k, v] : floats) EXPECT_EQ(store_.GetFloat(k, 42), v) << k;
  for (auto& [k, v] : strings) EXPECT_EQ(store_.GetString(k, "default"), v) << k;
  EXPECT_TRUE(std::isnan(store_.GetFloat("nan", 42)));
  EXPECT_FALSE(store_.HasKey("absent"));
  EXPECT_EQ(store_.GetInt("absent", 7), 7);
  EXPECT_EQ(logs.lines().size(), 0u);
}

TEST_F(PrefsStoreTest, RewritingAKeyWithAnotherKindReplacesIt) {
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("k", 5);
  store_.Commit();
  store_.SetString("k", "five");
  EXPECT_EQ(store_.GetInt("k", -1), -1);  // the int is gone at once, not only after a commit
  store_.Close();

  ASSERT_TRUE(store_.Open(path_.string()));
  EXPECT_EQ(store_.GetString("k"), "five");
  EXPECT_EQ(store_.GetInt("k", -1), -1);
  EXPECT_EQ(store_.GetFloat("k", -1), -1);
  EXPECT_EQ(Reader(path_).One("SELECT count(*) || ':' || kind FROM prefs"), "1:2");
}

TEST_F(PrefsStoreTest, AFrameOfWritesBecomesVisibleInOneCommit) {
  ASSERT_TRUE(store_.Open(path_.string()));
  Reader file(path_);
  EXPECT_EQ(file.One("PRAGMA journal_mode"), "wal");
  const std::string before = file.One("PRAGMA data_version");

  store_.SetInt("a", 1);
  store_.SetFloat("b", 2.5f);
  store_.SetString("c", "three");
  store_.SetInt("a", 4);  // written once, with its last value
  EXPECT_EQ(store_.GetInt("a"), 4);  // reads see the change before it is committed
  EXPECT_EQ(file.One("SELECT count(*) FROM prefs"), "0");
  EXPECT_EQ(file.One("PRAGMA data_version"), before);

  store_.Commit();
  EXPECT_EQ(file.Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"a=4", "b=2.5", "c=three"}));

  // Frames that change nothing, or set a value it already has, open no transaction at all.
  const std::string after = file.One("PRAGMA data_version");
  EXPECT_NE(after, before);
  store_.SetInt("a", 4);
  store_.Commit();
  store_.Commit();
  EXPECT_EQ(file.One("PRAGMA data_version"), after);

  // A text set again is copied over the one it replaces: longer, then shorter, each frame's own.
  for (const char* text : {"three thousand three hundred and thirty-three", "3"}) {
    store_.SetString("c", text);
    store_.Commit();
    EXPECT_EQ(file.One("SELECT value FROM prefs WHERE key = 'c'"), text);
  }
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFileAtTheNextCommit) {
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("a", 1);
  store_.SetString("b", "x");
  store_.Commit();

  store_.DeleteAll();
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_EQ(store_.GetString("b", "gone"), "gone");
  store_.SetInt("after", 9);  // written in the same frame as the wipe: it must survive it
  store_.Commit();
  EXPECT_EQ(Reader(path_).Column("SELECT key FROM prefs"), (std::vector<std::string>{"after"}));

  store_.Close();
  ASSERT_TRUE(store_.Open(path_.string()));
  EXPECT_FALSE(store_.HasKey("a"));
  EXPECT_EQ(store_.GetInt("after"), 9);
}

// Writes a database with the given SQL through a plain connection.
void MakeDatabase(const fs::path& p, const std::string& sql) {
  Reader db(p);
  ASSERT_EQ(db.Exec(sql), SQLITE_OK);
}

// A real save with one page scribbled over, header intact: only a full check finds it. Page 3 is the
// key index's root, page 5 holds rows of the table.
void MakeDamagedSave(const fs::path& p, int page) {
  {
    Reader db(p);
    db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    db.Exec("BEGIN");
    for (int i = 0; i < 400; ++i)
      db.Exec("INSERT INTO prefs VALUES('key_" + std::to_string(i) + "', 2, '" + std::string(40, 'v') + "')");
    db.Exec("COMMIT");
  }
  std::string bytes = ReadBytes(p);
  ASSERT_GT(bytes.size(), std::size_t(page) * 4096);
  for (std::size_t i = std::size_t(page - 1) * 4096 + 100; i < std::size_t(page) * 4096; ++i) bytes[i] = char(0x5A);
  WriteBytes(p, bytes);
}

TEST_F(PrefsStoreTest, AnUnusableFileIsMovedAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"text", [](const fs::path& p) { WriteBytes(p, std::string(3000, 'x') + "not a database"); }},
      {"other tables", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE scores(n); INSERT INTO scores VALUES(1)"); }},
      {"other prefs columns",
       [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('gold', 5)"); }},
  };
  engine::Clock::SetFixedTicks(engine::Clock::FromLocalDateTime({2024, 3, 4, 5, 6, 7}));
  const fs::path backup = dir_ / "prefs.sqlite3.corrupt-20240304-050607";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    const std::string original = ReadBytes(path_);

    LogCapture logs;
    EXPECT_TRUE(store_.Open(path_.string()));
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EXPECT_TRUE(logs.Contains(Level::Error, "PrefsStore::Open:"));
    EXPECT_TRUE(logs.Contains(Level::Error, backup.string()));
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(ReadBytes(backup), original);

    EXPECT_FALSE(store_.HasKey("gold"));
    EXPECT_FALSE(store_.HasKey("key_1"));
    store_.SetInt("fresh", 1);
    store_.Close();
    EXPECT_EQ(Reader(path_).Column("SELECT key FROM prefs"), (std::vector<std::string>{"fresh"}));
    EXPECT_EQ(ReadBytes(backup), original);
  }
}

// A damaged page reset the whole save: every row that can still be read is kept, the backup has the rest.
TEST_F(PrefsStoreTest, ADamagedSaveKeepsEveryRowThatCanStillBeRead) {
  struct Case {
    const char* what;
    int page;
    int fewest, most;  // rows kept
  };
  const Case cases[] = {{"the key index damaged", 3, 400, 400}, {"a page of rows damaged", 5, 300, 399}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeDamagedSave(path_, c.page);
    const std::string original = ReadBytes(path_);
    LogCapture logs;
    EXPECT_TRUE(store_.Open(path_.string()));
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EXPECT_TRUE(logs.Contains(Level::Error, "entries that could still be read"));
    int kept = 0, lastKept = -1;
    for (int i = 0; i < 400; ++i)
      if (store_.HasKey("key_" + std::to_string(i))) {
        EXPECT_EQ(store_.GetString("key_" + std::to_string(i)), std::string(40, 'v'));
        ++kept;
        lastKept = i;
      }
    EXPECT_GE(kept, c.fewest);
    EXPECT_LE(kept, c.most);
    EXPECT_EQ(lastKept, 399);  // the scan went on past the damage
    store_.Close();
    EXPECT_EQ(Reader(path_).One("SELECT count(*) FROM prefs"), std::to_string(kept));
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().string().find("corrupt") != std::string::npos) backups += ReadBytes(entry.path()) == original;
    EXPECT_EQ(backups, 1);
  }
}

TEST_F(PrefsStoreTest, MovingAsideNeverOverwritesAnEarlierBackup) {
  engine::Clock::SetFixedTicks(engine::Clock::FromLocalDateTime({2024, 3, 4, 5, 6, 7}));
  const fs::path earlier = dir_ / "prefs.sqlite3.corrupt-20240304-050607";
  WriteBytes(earlier, "the earlier backup");
  WriteBytes(path_, std::string(5000, '?'));
  const fs::path wal = dir_ / "prefs.sqlite3-wal";
  WriteBytes(wal, "a log that belongs to the broken file");

  LogCapture logs;
  EXPECT_TRUE(store_.Open(path_.string()));
  const fs::path second = dir_ / "prefs.sqlite3.corrupt-20240304-050607-2";
  EXPECT_EQ(ReadBytes(earlier), "the earlier backup");
  EXPECT_EQ(ReadBytes(second), std::string(5000, '?'));
  // The side log went with its file: replayed into the new file it would wreck it.
  EXPECT_EQ(ReadBytes(second.string() + "-wal"), "a log that belongs to the broken file");
  store_.SetInt("fresh", 1);
  store_.Commit();
  EXPECT_EQ(Reader(path_).One("SELECT count(*) FROM prefs"), "1");
}

// A killed game leaves its last frames only in the write-ahead log (and maybe no -shm): they are progress.
TEST_F(PrefsStoreTest, ASaveLeftByAKilledGameKeepsItsLastFrames) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                           "INSERT INTO prefs VALUES('Player_Diamond_World_1', 0, 42)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_GT(fs::file_size(path_), 0u);  // judged by the read-only check, not taken for a new file
  ASSERT_GT(fs::file_size(dir_ / "prefs.sqlite3-wal"), 0u);
  fs::remove(dir_ / "prefs.sqlite3-shm");

  LogCapture logs;
  ASSERT_TRUE(store_.Open(path_.string()));
  EXPECT_EQ(store_.GetInt("Player_Diamond_World_1"), 42);
  EXPECT_EQ(logs.lines().size(), 0u);
}

// A kill during a write made before the file was in write-ahead mode leaves a hot rollback journal;
// the read-only first look could not roll it back, so the store stayed in memory on every launch.
TEST_F(PrefsStoreTest, AHotJournalLeftByAKillIsRolledBackAndTheStoreWritesAgain) {
  const fs::path source = dir_ / "source.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA cache_size=1;"
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES('Player_Diamond_World_1', 0, 42);"
                         "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                         " INSERT INTO prefs SELECT 'k' || i, 2, printf('%.100c', 'x') FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The files as a kill in the middle of that transaction leaves them.
  fs::copy_file(source, path_);
  fs::copy_file(source.string() + "-journal", path_.string() + "-journal");
  sqlite3_close(db);

  LogCapture logs;
  ASSERT_TRUE(store_.Open(path_.string()));
  EXPECT_EQ(store_.GetInt("Player_Diamond_World_1"), 42);
  EXPECT_FALSE(store_.HasKey("k1"));
  EXPECT_EQ(logs.Count(Level::Error), 0);
  EXPECT_TRUE(logs.Contains(Level::Warning, "cut short"));
  store_.SetInt("Player_Diamond_World_1", 43);
  store_.Commit();
  EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key = 'Player_Diamond_World_1'"), "43");
}

TEST_F(PrefsStoreTest, EntriesThatDoNotFitTheirKindAreSkippedNotFatal) {
  MakeDatabase(path_,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES('good', 0, 7), ('float_as_int', 1, 3), ('text_as_int', 0, 'abc'),"
               "('huge', 0, 10000000000), ('odd_kind', 9, 1), ('blob', 2, x'00ff')");
  LogCapture logs;
  ASSERT_TRUE(store_.Open(path_.string()));
  EXPECT_EQ(store_.GetInt("good"), 7);
  EXPECT_EQ(store_.GetFloat("float_as_int"), 3.f);  // written by hand with the tool: still a number
  for (const char* bad : {"text_as_int", "huge", "odd_kind", "blob"}) {
    EXPECT_FALSE(store_.HasKey(bad)) << bad;
    EXPECT_TRUE(logs.Contains(Level::Error, std::string("'") + bad + "'")) << bad;
  }
  EXPECT_EQ(logs.Count(Level::Error), 4);
  for (const auto& entry : fs::directory_iterator(dir_))  // the file was kept, not moved aside
    EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
}

// A 5 MB bad text was copied aside again at every start and the file grew by as much each time; a
// number in a text row (gold written as an integer) was refused instead of read.
TEST_F(PrefsStoreTest, ARowSetAsideIsSetAsideOnceAndANumberInATextRowIsRead) {
  MakeDatabase(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                      "INSERT INTO prefs VALUES('isSound', 0, 'x'), ('Player_Gold_World_1', 2, 2210369),"
                      "('ratio', 2, 1.5)");
  Reader(path_).Exec("UPDATE prefs SET value = printf('%.*c', 5000000, 'x') WHERE key = 'isSound'");
  std::vector<std::uintmax_t> sizes;
  for (int start = 0; start < 4; ++start) {
    LogCapture logs;
    ASSERT_TRUE(store_.Open(path_.string()));
    EXPECT_EQ(store_.GetString("Player_Gold_World_1"), "2210369");
    EXPECT_EQ(store_.GetString("ratio"), "1.5");
    if (start == 0) {
      EXPECT_TRUE(logs.Contains(Level::Warning, "'Player_Gold_World_1': kind 2 (string) holds the number 2210369"));
      EXPECT_TRUE(logs.Contains(Level::Error, "'isSound'"));
    }
    EXPECT_FALSE(store_.HasKey("isSound"));
    store_.SetInt("frames", start);
    store_.Close();
    sizes.push_back(fs::file_size(path_));
  }
  EXPECT_EQ(Reader(path_).One("SELECT count(*) FROM rejected WHERE key = 'isSound'"), "1");
  EXPECT_EQ(Reader(path_).One("SELECT length(value) FROM rejected"), "5000000");
  EXPECT_EQ(sizes.front(), sizes.back());
}

// The save could not be opened for writing at start (another program held it, no room for SQLite's
// side files) and the player saw a new game; a connection left unable to write never recovered.
TEST_F(PrefsStoreTest, ASaveThatCannotBeOpenedForWritingIsShownAndWrittenOnceItCan) {
  MakeDatabase(path_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                      "INSERT INTO prefs VALUES('Player_Gold_World_1', 2, '2210369')");
  {
    Reader holder(path_);
    ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    LogCapture logs;
    EXPECT_TRUE(store_.Open(path_.string()));
    EXPECT_EQ(store_.GetString("Player_Gold_World_1"), "2210369");
    EXPECT_TRUE(logs.Contains(Level::Error, "the save is read as it stands"));
    EXPECT_FALSE(store_.TakeWriteTrouble().empty());
    for (int frame = 0; frame < 300; ++frame) {
      store_.SetString("Player_Gold_World_1", std::to_string(2210370 + frame));
      store_.Commit();
    }
    EXPECT_EQ(store_.TakeWriteTrouble(), "");  // told once
    ASSERT_EQ(holder.Exec("COMMIT"), SQLITE_OK);
  }
  for (int frame = 0; frame < 130; ++frame) store_.Commit();
  EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key = 'Player_Gold_World_1'"), "2210669");

  // A side file SQLite cannot use (here: a folder in its place) fails every commit; once it is
  // usable again a new connection writes, though the old one never could.
  store_.Close();
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.Close();
  fs::remove(path_.string() + "-shm");
  fs::create_directory(path_.string() + "-shm");
  ASSERT_TRUE(store_.Open(path_.string()));
  for (int frame = 0; frame < 50; ++frame) {
    store_.SetInt("gold", frame);
    store_.Commit();
  }
  fs::remove(path_.string() + "-shm");
  for (int frame = 0; frame < 250; ++frame) store_.Commit();
  EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key = 'gold'"), "49");
}

// A disk that fills during play and stays full for an hour of play: the game kept reopening the save
// every two seconds and said "can be written again" each time (over a thousand lines), though no
// write went through. A file-size limit stands in for the full disk: writes past it fail as on one.
TEST_F(PrefsStoreTest, ADiskThatStaysFullIsToldOnceAndTheProgressIsWrittenWhenThereIsRoom) {
  struct FileSizeLimit {
    rlimit before{};
    void (*previousHandler)(int) = nullptr;
    FileSizeLimit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &before);
      previousHandler = signal(SIGXFSZ, SIG_IGN);  // a write past it then fails instead of ending the program
      rlimit limited = before;
      limited.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift() {
      setrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, previousHandler);
    }
  };
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("Player_Gold_World_0", 1);
  store_.Commit();
  LogCapture logs;
  {
    FileSizeLimit full(64 * 1024);
    const std::string filler(2000, 'x');
    // The reopening cycle repeats every 120 frames: twenty of them.
    for (int frame = 0; frame < 2400; ++frame) {
      store_.SetInt("Player_Gold_World_0", 2 + frame);
      store_.SetString("Task_" + std::to_string(frame % 500), filler);
      store_.Commit();
    }
    EXPECT_TRUE(logs.Contains(Level::Error, "cannot write"));
    EXPECT_EQ(logs.lines().size(), 1u) << "one line for the trouble, not one per retry";
    EXPECT_FALSE(store_.TakeWriteTrouble().empty());
    full.Lift();
    for (int frame = 0; frame < 130; ++frame) store_.Commit();
  }
  EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key = 'Player_Gold_World_0'"), "2401");
  EXPECT_TRUE(logs.Contains(Level::Warning, "is written again"));
  EXPECT_EQ(logs.lines().size(), 2u);
}

// Whatever stops the writes, the game keeps its values in memory, says so once, and touches no file.
TEST_F(PrefsStoreTest, AStoreThatCannotBeWrittenLogsOnceAndGoesOn) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare;  // returns the store path
    bool needsPermissions;  // permission bits do not bind root: the case cannot run there
    int kept;               // a value the existing file holds, or -1
  };
  const Case cases[] = {
      {"folder is a file",
       [](const fs::path& dir) {
         WriteBytes(dir / "blocker", "x");
         return dir / "blocker" / "tidytown" / "prefs.sqlite3";
       },
       false, -1},
      {"read-only folder",
       [](const fs::path& dir) {
         fs::create_directories(dir / "ro");
         fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "ro" / "prefs.sqlite3";
       },
       true, -1},
      {"read-only save file",
       [](const fs::path& dir) {
         const fs::path p = dir / "rofile.sqlite3";
         MakeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES('kept', 0, 3)");
         fs::permissions(p, fs::perms::owner_read);
         return p;
       },
       true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = c.prepare(dir_);
    if (c.needsPermissions && geteuid() == 0) {
      std::cout << "[ note ] permission bits do not bind root; case '" << c.name << "' not run\n";
      continue;
    }
    const std::string before = fs::exists(p) ? ReadBytes(p) : "<absent>";
    LogCapture logs;
    store_.Open(p.string());
    if (c.kept >= 0) {
      EXPECT_EQ(store_.GetInt("kept", -1), c.kept);
    }
    store_.SetInt("gold", 10);
    for (int frame = 0; frame < 3; ++frame) {
      store_.SetInt("gold", 11 + frame);
      store_.Commit();
    }
    EXPECT_EQ(store_.GetInt("gold"), 13);
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EXPECT_TRUE(logs.Contains(Level::Error, "PrefsStore::Open:"));
    store_.Close();
    EXPECT_EQ(fs::exists(p) ? ReadBytes(p) : "<absent>", before);
  }
}

// Another program holding the write lock (or a full disk) makes a commit fail: nothing may be lost.
TEST_F(PrefsStoreTest, AFailedCommitKeepsTheChangesAndRetries) {
  ASSERT_TRUE(store_.Open(path_.string()));
  Reader other(path_);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

  LogCapture logs;
  store_.SetInt("gold", 1);
  store_.Commit();
  store_.SetString("name", "Ann");
  store_.Commit();
  EXPECT_EQ(logs.Count(Level::Error), 1);
  EXPECT_TRUE(logs.Contains(Level::Error, "PrefsStore::Commit:"));
  EXPECT_EQ(store_.GetInt("gold"), 1);

  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  store_.Commit();
  EXPECT_EQ(logs.Count(Level::Error), 1);
  EXPECT_EQ(other.Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"gold=1", "name=Ann"}));
}

// Two games on one save overwrote each other's progress.
TEST_F(PrefsStoreTest, ASecondStoreOnASaveInUseNeverWritesIt) {
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("Player_Diamond_World_1", 10);
  store_.Commit();
  {
    LogCapture logs;
    PrefsStore second;
    EXPECT_FALSE(second.Open(path_.string()));
    EXPECT_TRUE(second.InUse());
    EXPECT_TRUE(logs.Contains(Level::Error, "in use by another running game"));
    second.SetInt("Player_Diamond_World_1", 99);
    second.Commit();
  }
  EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key = 'Player_Diamond_World_1'"), "10");
  store_.Close();
  PrefsStore third;  // free again once the first has closed
  EXPECT_TRUE(third.Open(path_.string()));
  EXPECT_FALSE(third.InUse());
}

// A store that cannot write once went on in memory without a word to the player and never tried again.
TEST_F(PrefsStoreTest, AStoreThatCannotWriteSaysSoOnceAndWritesAsSoonAsItCan) {
  WriteBytes(dir_ / "blocker", "x");
  const fs::path p = dir_ / "blocker" / "prefs.sqlite3";
  LogCapture logs;
  EXPECT_FALSE(store_.Open(p.string()));
  EXPECT_NE(store_.TakeWriteTrouble().find("cannot create the folder"), std::string::npos);
  EXPECT_EQ(store_.TakeWriteTrouble(), "");
  for (int frame = 0; frame < 200; ++frame) {
    store_.SetInt("gold", frame);
    store_.Commit();
  }
  fs::remove(dir_ / "blocker");
  for (int frame = 0; frame < 120; ++frame) store_.Commit();
  ASSERT_TRUE(fs::exists(p));
  EXPECT_EQ(Reader(p).One("SELECT value FROM prefs WHERE key = 'gold'"), "199");
  EXPECT_EQ(store_.TakeWriteTrouble(), "");

  // Commits failing for about two seconds in a row are news too, once.
  Reader other(p);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  std::vector<std::string> told;
  for (int frame = 0; frame < 300; ++frame) {
    store_.SetInt("gold", 1000 + frame);
    store_.Commit();
    if (std::string why = store_.TakeWriteTrouble(); !why.empty()) told.push_back(why);
  }
  EXPECT_EQ(told.size(), 1u);
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  store_.Commit();
  EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'gold'"), "1299");
}


std::vector<std::uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string AsString(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

TEST_F(PrefsStoreTest, ASnapshotIsAWholeSaveFileThatImportsIntoAnotherStore) {
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("gold", 1200);
  store_.SetString("HireCharacterInfo_1_2_level", "7");
  store_.Commit();
  store_.SetFloat("zoom", 0.25f);  // pending: the snapshot is what the game sees, not only what was written
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(store_.Snapshot(bytes, &error)) << error;
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes[18], 1);  // no write-ahead log expected beside it
  EXPECT_EQ(bytes[19], 1);

  // Any SQLite tool reads it as a save.
  const fs::path exported = dir_ / "exported.sqlite3";
  WriteBytes(exported, AsString(bytes));
  {
    Reader file(exported);
    EXPECT_EQ(file.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(file.Column("SELECT key || '=' || kind || ':' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"HireCharacterInfo_1_2_level=2:7", "gold=0:1200", "zoom=1:0.25"}));
  }

  PrefsStore other;
  const fs::path otherPath = dir_ / "other" / "prefs.sqlite3";
  ASSERT_TRUE(other.Open(otherPath.string()));
  other.SetInt("gold", 5);
  other.SetInt("isSound", 0);
  other.Commit();
  LogCapture logs;
  ASSERT_TRUE(other.Import(bytes, &error)) << error;
  EXPECT_EQ(other.GetInt("gold"), 1200);
  EXPECT_EQ(other.GetFloat("zoom"), 0.25f);
  EXPECT_FALSE(other.HasKey("isSound"));  // replaced whole, not merged
  EXPECT_EQ(Reader(otherPath).Column("SELECT key FROM prefs ORDER BY key"),
            (std::vector<std::string>{"HireCharacterInfo_1_2_level", "gold", "zoom"}));
  // The save it replaced is kept beside it.
  std::vector<fs::path> copies;
  for (const auto& e : fs::directory_iterator(otherPath.parent_path()))
    if (e.path().filename().string().starts_with("prefs.sqlite3.before-import-")) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Reader(copies[0]).Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"gold=5", "isSound=0"}));

  // The game restarts on the new save: what the old game still flushes never reaches the file.
  other.StopWriting();
  other.SetInt("gold", 3);
  other.Close();
  EXPECT_EQ(Reader(otherPath).One("SELECT value FROM prefs WHERE key='gold'"), "1200");
}

TEST_F(PrefsStoreTest, ABadFileIsRefusedWithAReasonAndTheSaveStaysAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of what the player is told
  };
  const Case cases[] = {
      {"empty", [](const fs::path& p) { WriteBytes(p, ""); }, "empty"},
      {"text", [](const fs::path& p) { WriteBytes(p, std::string(3000, 'x')); }, "not a save file"},
      {"cut short", [](const fs::path& p) {
         MakeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES('gold', 0, 7)");
         WriteBytes(p, ReadBytes(p).substr(0, 1500));
       }, "damaged"},
      {"its key index damaged", [](const fs::path& p) { MakeDamagedSave(p, 3); }, "damaged"},
      {"a page of rows damaged", [](const fs::path& p) { MakeDamagedSave(p, 5); }, "damaged"},
      {"other tables", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE scores(n); INSERT INTO scores VALUES(1)"); },
       "not a save of this game"},
      {"other prefs columns",
       [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('gold', 5)"); },
       "not a save of this game"},
      {"a row that does not fit its kind", [](const fs::path& p) {
         MakeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                         "INSERT INTO prefs VALUES('gold', 0, 7); INSERT INTO prefs VALUES('isSound', 0, 'loud')");
       }, "'isSound'"},
      {"no entries", [](const fs::path& p) {
         MakeDatabase(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
       }, "no progress"},
  };
  ASSERT_TRUE(store_.Open(path_.string()));
  store_.SetInt("gold", 99);
  store_.Commit();
  const fs::path bad = dir_ / "chosen.sqlite3";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(bad);
    c.make(bad);
    LogCapture logs;
    std::string error;
    EXPECT_FALSE(store_.Import(AsBytes(ReadBytes(bad)), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(logs.Contains(Level::Error, "PrefsStore::Import: refused"));
    EXPECT_EQ(store_.GetInt("gold"), 99);
    store_.SetInt("gold", 100);  // and the save goes on being written
    store_.Commit();
    EXPECT_EQ(Reader(path_).One("SELECT value FROM prefs WHERE key='gold'"), "100");
    store_.SetInt("gold", 99);
    store_.Commit();
  }
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_FALSE(e.path().filename().string().find("before-import") != std::string::npos) << e.path();
}

TEST(PrefsStorePathTest, DefaultPathFollowsTheDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(PrefsStore::DefaultPath(), "/data/xdg/tidytown/prefs.sqlite3");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(PrefsStore::DefaultPath(), "/home/player/.local/share/tidytown/prefs.sqlite3");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PrefsStore::DataFolder(), "/home/player/.local/share/tidytown");

  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
