#include "platform/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TIDY_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TIDY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TIDY_POISON(p, n) ((void)(p), (void)(n))
#define TIDY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::sqlite_memory {
namespace {

// Block sizes 16 B, 24 B, 32 B, 48 B, ... 16 MiB: each power of two and the half-way step above it,
// so a block wastes at most a third of itself. Larger requests go straight to the heap and back.
constexpr int kClassCount = 2 * (24 - 4) + 1;
constexpr std::array<std::size_t, kClassCount> kClassSizes = [] {
  std::array<std::size_t, kClassCount> sizes{};
  for (int i = 0; i < kClassCount; ++i) {
    const std::size_t power = std::size_t{1} << (4 + i / 2);
    sizes[std::size_t(i)] = i % 2 == 0 ? power : power + power / 2;
  }
  return sizes;
}();
constexpr std::uint32_t kDirect = 0xffffffffu;

// In front of every block; 16 bytes keep the heap's alignment for the body.
struct alignas(16) Header {
  std::uint32_t sizeClass;  // index into kClassSizes, or kDirect
  std::uint32_t unused;
  std::uint64_t size;       // usable bytes of the body
};
static_assert(sizeof(Header) == 16);

struct FreeLists {
  std::mutex mutex;  // SQLite may allocate from any thread that uses it
  std::array<void*, kClassCount> head{};  // each free body holds the next one in its first word
};

// Never destroyed: SQLite may still free blocks while the program's statics are torn down.
FreeLists& Lists() {
  static FreeLists* lists = new FreeLists;
  return *lists;
}

Header* HeaderOf(void* body) { return static_cast<Header*>(body) - 1; }

int ClassFor(std::size_t n) {
  const auto it = std::lower_bound(kClassSizes.begin(), kClassSizes.end(), n);
  return it == kClassSizes.end() ? -1 : int(it - kClassSizes.begin());
}

void* FromHeap(std::uint32_t sizeClass, std::size_t size) {
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!header) return nullptr;
  header->sizeClass = sizeClass;
  header->size = size;
  return header + 1;
}

void* Malloc(int n) {
  const std::size_t want = n > 0 ? std::size_t(n) : 1;
  const int sizeClass = ClassFor(want);
  if (sizeClass < 0) return FromHeap(kDirect, want);
  const std::size_t size = kClassSizes[std::size_t(sizeClass)];
  FreeLists& lists = Lists();
  {
    std::lock_guard lock(lists.mutex);
    if (void* body = lists.head[std::size_t(sizeClass)]) {
      TIDY_UNPOISON(body, size);
      lists.head[std::size_t(sizeClass)] = *static_cast<void**>(body);
      return body;
    }
  }
  return FromHeap(std::uint32_t(sizeClass), size);
}

void Free(void* body) {
  if (!body) return;
  Header* header = HeaderOf(body);
  if (header->sizeClass == kDirect) {
    std::free(header);
    return;
  }
  FreeLists& lists = Lists();
  std::lock_guard lock(lists.mutex);
  void*& head = lists.head[header->sizeClass];
  *static_cast<void**>(body) = head;
  head = body;
  // The link stays readable for the list; the rest of a free block is out of bounds for everyone.
  TIDY_POISON(static_cast<char*>(body) + sizeof(void*), header->size - sizeof(void*));
}

int Size(void* body) { return body ? int(HeaderOf(body)->size) : 0; }

int Roundup(int n) {
  const std::size_t want = n > 0 ? std::size_t(n) : 1;
  const int sizeClass = ClassFor(want);
  return sizeClass < 0 ? (n + 7) & ~7 : int(kClassSizes[std::size_t(sizeClass)]);
}

void* Realloc(void* body, int n) {
  if (!body) return Malloc(n);
  const Header* header = HeaderOf(body);
  const std::size_t want = n > 0 ? std::size_t(n) : 1;
  // The same class keeps the block; any other size moves, so every block stays the size its class says.
  if (header->sizeClass != kDirect && ClassFor(want) == int(header->sizeClass)) return body;
  void* moved = Malloc(n);
  if (!moved) return nullptr;
  std::memcpy(moved, body, std::min<std::size_t>(header->size, want));
  Free(body);
  return moved;
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool Install() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  return installed;
}

namespace {
// Code that never goes through the store (tools and tests looking into a save file) may start the
// library before the first store opens: hand over the allocator while the program loads.
[[maybe_unused]] const bool installedAtLoad = Install();
}  // namespace

}  // namespace engine::sqlite_memory

#undef TIDY_POISON
#undef TIDY_UNPOISON
