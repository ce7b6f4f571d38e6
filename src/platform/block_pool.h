#pragma once
// Memory blocks a subsystem hands out again and again for objects it makes on events (a tween, a
// routine's frame): freed blocks wait in a free list of their size class instead of going back to
// the heap, so once the game has warmed up making one costs no heap call. Each subsystem owns its
// own pool; blocks larger than the largest class come from the heap and go back to it.
//
//   static BlockPool& pool = BlockPool::Leaked();   // lives until the process ends
//   void* p = pool.Allocate(sizeof(Frame));
//   pool.Free(p, sizeof(Frame));
//
// Frame-thread use only: there is no lock.
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

class BlockPool {
 public:
  static constexpr std::size_t kGranule = 32;
  static constexpr std::size_t kClasses = 32;  // blocks up to 1 KiB are kept
  static constexpr std::size_t kLargest = kGranule * kClasses;

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() {
    for (FreeBlock*& head : free_)
      while (head) ::operator delete(std::exchange(head, head->next), kAlign);
  }

  // A pool that is never destroyed, for objects that may be freed while statics are torn down.
  static BlockPool& Leaked() { return *new BlockPool; }

  void* Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes, kAlign);
    FreeBlock*& head = free_[ClassOf(bytes)];
    if (!head) return ::operator new(RoundUp(bytes), kAlign);
    return std::exchange(head, head->next);
  }

  void Free(void* p, std::size_t bytes) {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
      ::operator delete(p, kAlign);
      return;
    }
    FreeBlock*& head = free_[ClassOf(bytes)];
    head = ::new (p) FreeBlock{head};
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::align_val_t kAlign{alignof(std::max_align_t)};
  static std::size_t ClassOf(std::size_t bytes) { return (bytes - 1) / kGranule; }
  static std::size_t RoundUp(std::size_t bytes) { return (ClassOf(bytes) + 1) * kGranule; }

  FreeBlock* free_[kClasses] = {};
};

// An allocator over a BlockPool, for std::allocate_shared and containers of one subsystem.
template <class T>
struct BlockPoolAllocator {
  using value_type = T;
  BlockPool* pool;
  explicit BlockPoolAllocator(BlockPool& p) : pool(&p) {}
  template <class U>
  BlockPoolAllocator(const BlockPoolAllocator<U>& o) : pool(o.pool) {}
  T* allocate(std::size_t n) { return static_cast<T*>(pool->Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { pool->Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockPoolAllocator<U>& o) const { return pool == o.pool; }
};

}  // namespace engine
