#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>

#include "platform/prefs/SqliteMemory.h"

namespace {

bool Holds(const void* p, std::size_t n, unsigned char seed) {
  const auto* bytes = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (bytes[i] != static_cast<unsigned char>(seed + i)) return false;
  return true;
}

}  // namespace

TEST(SqliteMemoryTest, BlocksKeepTheirBytesThroughGrowingAndShrinkingAndAreReused) {
  ASSERT_TRUE(engine::sqlite_memory::Install());  // before SQLite started: the program's load did it
  // Small, between two classes, a page, and beyond the largest class (straight from the heap).
  for (const std::uint64_t n : {1ull, 17ull, 100ull, 4300ull, 20ull << 20}) {
    auto* p = static_cast<unsigned char*>(sqlite3_malloc64(n));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(sqlite3_msize(p), n);
    for (std::uint64_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(7 + i);

    p = static_cast<unsigned char*>(sqlite3_realloc64(p, 3 * n + 5));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(sqlite3_msize(p), 3 * n + 5);
    EXPECT_TRUE(Holds(p, n, 7)) << n;

    p = static_cast<unsigned char*>(sqlite3_realloc64(p, n / 2 + 1));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Holds(p, n / 2 + 1, 7)) << n;
    sqlite3_free(p);
  }
  // What SQLite gives back serves its next request of that size.
  void* first = sqlite3_malloc(200);
  sqlite3_free(first);
  void* second = sqlite3_malloc(250);
  EXPECT_EQ(second, first);
  sqlite3_free(second);
}
