#pragma once
// Memory a subsystem keeps for its whole life: one block handed out front to back, never given back
// piece by piece, so what lives there costs no heap call once the block is made. When the block is
// used up, further pieces come from the heap (and go back to it). An allocator over it serves the
// standard containers (the same on every standard library the game builds with: the browser's has
// no std::pmr).
//   engine::Arena arena(512 * 1024);
//   std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, engine::ArenaAllocator<std::pair<const K, V>>>
//       map(0, {}, {}, engine::ArenaAllocator<std::pair<const K, V>>(&arena));
#include <cstddef>
#include <memory>
#include <new>

namespace engine {

class Arena {
 public:
  explicit Arena(std::size_t bytes) : block_(new std::byte[bytes]), size_(bytes) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t at = (used_ + alignment - 1) / alignment * alignment;
    if (at + bytes <= size_) {
      used_ = at + bytes;
      return block_.get() + at;
    }
    return ::operator new(bytes, std::align_val_t(alignment));
  }
  void Deallocate(void* p, std::size_t alignment) {
    if (!Holds(p)) ::operator delete(p, std::align_val_t(alignment));
  }
  bool Holds(const void* p) const {
    const auto* b = static_cast<const std::byte*>(p);
    return b >= block_.get() && b < block_.get() + size_;
  }
  std::size_t used() const { return used_; }

 private:
  std::unique_ptr<std::byte[]> block_;
  std::size_t size_;
  std::size_t used_ = 0;
};

template <class T>
class ArenaAllocator {
 public:
  using value_type = T;
  explicit ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena()) {}

  T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t) noexcept { arena_->Deallocate(p, alignof(T)); }
  Arena* arena() const noexcept { return arena_; }

  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept { return arena_ == other.arena(); }

 private:
  Arena* arena_;
};

}  // namespace engine
