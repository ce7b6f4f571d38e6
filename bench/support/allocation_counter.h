#pragma once
// Counts heap allocations made by the benchmark program, to show that a steady state allocates
// nothing. Include in exactly one .cpp of a benchmark program: it replaces the global operator new
// and, with the GNU C library, malloc, calloc and realloc too, so allocations made in C code (SQLite,
// Bullet) count as well as the game's own.
//
// A drawn frame also runs the GL driver, which on these machines is a software rasterizer that
// allocates inside every draw call; a phone's driver behaves differently. Once a benchmark has made
// its GL context it calls MarkGraphicsDriverLoaded(), and from then on a heap call made directly by
// the driver's own code counts in DriverAllocations() instead of Allocations(), so the game's figure
// stays its own and the driver's is still shown.
//
// Likewise a benchmark whose game runs work on threads of its own (the save's write-ahead log is
// copied back on one) calls MarkFrameThread() from the thread that runs the frames; from then on
// heap calls made on other threads count in BackgroundAllocations(), as they do not hold up a frame.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline std::atomic<long> driverAllocations{0};
inline std::atomic<long> backgroundAllocations{0};
inline long Allocations() { return allocations.load(std::memory_order_relaxed); }
inline long DriverAllocations() { return driverAllocations.load(std::memory_order_relaxed); }
inline long BackgroundAllocations() { return backgroundAllocations.load(std::memory_order_relaxed); }
inline std::atomic<bool> frameThreadMarked{false};
inline thread_local bool onFrameThread = false;
inline void MarkFrameThread() {
  onFrameThread = true;
  frameThreadMarked.store(true, std::memory_order_release);
}
inline void RecordAllocationStack();
inline bool TracingDriver();

struct CodeRange {
  std::uintptr_t begin = 0, end = 0;
};
inline CodeRange driverCode[32];
inline std::atomic<int> driverRanges{0};

inline void CountAllocation(void* caller) {
  const auto pc = reinterpret_cast<std::uintptr_t>(caller);
  const int n = driverRanges.load(std::memory_order_acquire);
  for (int i = 0; i < n; ++i)
    if (pc >= driverCode[i].begin && pc < driverCode[i].end) {
      driverAllocations.fetch_add(1, std::memory_order_relaxed);
      if (TracingDriver()) RecordAllocationStack();
      return;
    }
  if (!onFrameThread && frameThreadMarked.load(std::memory_order_relaxed)) {
    backgroundAllocations.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (!TracingDriver()) RecordAllocationStack();
}

// The code of the GL stack: the Mesa driver with its compiler, and the dispatch and window-system
// libraries in front of it.
inline void MarkGraphicsDriverLoaded() {
  static constexpr const char* kDriverNames[] = {"_dri.so", "libgallium", "libLLVM", "libGLX", "libEGL",
                                                 "libGL.so", "libGLdispatch", "libglapi", "libgbm", "libdrm"};
  driverRanges.store(0, std::memory_order_release);
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name ? info->dlpi_name : "";
        bool driver = false;
        for (const char* d : kDriverNames) driver = driver || std::strstr(name, d);
        if (!driver) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto& ph = info->dlpi_phdr[i];
          const int n = driverRanges.load(std::memory_order_relaxed);
          if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X) || n == 32) continue;
          driverCode[n] = {info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz};
          driverRanges.store(n + 1, std::memory_order_release);
        }
        return 0;
      },
      nullptr);
}
}  // namespace bench

#if defined(__GLIBC__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

// Every library of the process finds these before the C library's own.
void* malloc(std::size_t size) {
  bench::CountAllocation(__builtin_return_address(0));
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  bench::CountAllocation(__builtin_return_address(0));
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  bench::CountAllocation(__builtin_return_address(0));
  return __libc_realloc(p, size);
}
}

void* operator new(std::size_t size) {
  bench::CountAllocation(__builtin_return_address(0));
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#else
void* operator new(std::size_t size) {
  bench::CountAllocation(__builtin_return_address(0));
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#endif

// The replaced operator new above is malloc-based, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#include "allocation_trace.h"
