#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/SqliteHandle.h"
#include "platform/prefs/WalCheckpointer.h"

namespace {

namespace fs = std::filesystem;

// A writer that commits a few pages at a time: the log grows without bound unless it is copied back,
// and the writer's own copying is what the checkpointer takes over.
TEST(WalCheckpointerTest, TheLogIsCopiedBackOffTheWritersThreadAndStopsGrowing) {
  const fs::path path = fs::temp_directory_path() / ("tidytown-wal-" + std::to_string(getpid()) + ".sqlite3");
  {
    engine::SqliteConnection writer;
    ASSERT_EQ(writer.Open(path.string()), SQLITE_OK);
    ASSERT_EQ(writer.Exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    ASSERT_EQ(writer.Exec("CREATE TABLE t(v BLOB)"), SQLITE_OK);
    engine::WalCheckpointer checkpointer(8);
    ASSERT_TRUE(checkpointer.Start(writer.get(), path.string()));
    for (int i = 0; i < 60; ++i) {
      ASSERT_EQ(writer.Exec("INSERT INTO t VALUES(zeroblob(12000))"), SQLITE_OK);
      checkpointer.WaitIdle();
    }
    // 60 commits of four pages each would be some 240 pages of log without copying back.
    EXPECT_LT(fs::file_size(path.string() + "-wal"), 40u * 4096u);
    checkpointer.Stop();
    engine::SqliteStatement count(writer.get(), "SELECT count(*) FROM t");
    ASSERT_EQ(sqlite3_step(count.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count.get(), 0), 60);
  }
  for (auto ext : {"", "-wal", "-shm"}) fs::remove(path.string() + ext);
}

}  // namespace
