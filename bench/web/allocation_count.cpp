// Counts the page's heap calls for bench/web/figures.mjs. A page built with
// -DTIDY_WEB_COUNT_ALLOCATIONS=ON takes every C++ allocation through here (the game's containers,
// strings, callbacks, its libraries' C++ alike); C code's malloc stays uncounted (SQLite takes its
// memory from the game's own free lists). The page reads the count with
// Module.ccall("tidy_allocations", "number").
#include <emscripten.h>

#include <cstdlib>
#include <new>

namespace {
double allocations = 0;
}  // namespace

void* operator new(std::size_t bytes) {
  ++allocations;
  if (void* block = std::malloc(bytes ? bytes : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

extern "C" EMSCRIPTEN_KEEPALIVE double tidy_allocations() { return allocations; }
