// Bullet allocates small blocks for every body that moves (broadphase tree nodes) and every ray it
// casts (hit arrays), and frees them straight after. Handed back to the C library each time, that is
// several heap allocations in every frame of play; kept on free lists by size here, a steady frame
// allocates nothing. The lists only grow to the largest number of blocks in use at once.
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "platform/physics/bullet_world.h"

namespace engine {
namespace {

// Block sizes 32, 64, ... 8192 bytes, the size class stored just before the block. Larger blocks
// (whole pair caches, rarely) go to the C library directly.
constexpr int kClasses = 9;
constexpr std::size_t kSmallest = 32;
constexpr std::size_t kHeader = 16;  // keeps the block as aligned as malloc's

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;  // Bullet runs on the frame thread, but nothing must break if a test thread uses it
  std::array<FreeBlock*, kClasses> free{};
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: Bullet may free blocks during static teardown
  return *pool;
}

int ClassOf(std::size_t size) {
  std::size_t block = kSmallest;
  for (int c = 0; c < kClasses; ++c, block *= 2)
    if (size <= block) return c;
  return -1;
}

[[maybe_unused]] void* Allocate(std::size_t size) {
  const int c = ClassOf(size);
  Pool& pool = ThePool();
  if (c >= 0) {
    std::lock_guard lock(pool.mutex);
    if (FreeBlock* b = pool.free[c]) {
      pool.free[c] = b->next;
      return b;
    }
  }
  const std::size_t bytes = c >= 0 ? kSmallest << c : size;
  auto* raw = static_cast<unsigned char*>(std::malloc(bytes + kHeader));
  if (!raw) return nullptr;
  *reinterpret_cast<int*>(raw) = c;
  return raw + kHeader;
}

[[maybe_unused]] void Release(void* p) {
  if (!p) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
  const int c = *reinterpret_cast<int*>(raw);
  if (c < 0) {
    std::free(raw);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = pool.free[c];
  pool.free[c] = b;
}

}  // namespace

void UseRecyclingBulletMemory() {
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer every block goes back to it, so it can catch a use after free.
#else
  // Once, before Bullet has allocated anything: a block must go back to the allocator it came from.
  static const bool installed = (btAlignedAllocSetCustom(&Allocate, &Release), true);
  (void)installed;
#endif
}

}  // namespace engine
