#pragma once
// Where a steady frame's heap calls come from. Set TIDY_TRACE_ALLOCS=1 and a benchmark that calls
// StartAllocationTrace()/PrintAllocationTrace() around its measured loop prints the commonest call
// stacks of the allocations in between, heaviest first. Include after allocation_counter.h, in the
// same single .cpp. Recording takes a lock and unwinds the stack, so traced timings mean nothing.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <algorithm>

namespace bench {

struct AllocationStack {
  std::uint64_t hash = 0;
  long count = 0;
  int depth = 0;
  void* frames[28] = {};
};

inline constexpr int kTraceSlots = 8192;
inline AllocationStack traceSlots[kTraceSlots];
inline std::atomic<bool> tracing{false};
inline std::atomic_flag traceLock = ATOMIC_FLAG_INIT;
inline thread_local bool insideTrace = false;

inline void RecordAllocationStack() {
  if (!tracing.load(std::memory_order_relaxed) || insideTrace) return;
  insideTrace = true;
  void* frames[30];
  const int depth = backtrace(frames, 30);
  // The first frames are this function, the counter and the replaced malloc or operator new, all in
  // this program; how many depends on what the compiler inlined, so they are skipped by where they lie.
  static Dl_info self{};
  if (!self.dli_fbase) dladdr(reinterpret_cast<void*>(&RecordAllocationStack), &self);
  int skip = 0;
  while (skip < std::min(depth, 3)) {
    Dl_info info{};
    if (!dladdr(frames[skip], &info) || info.dli_fbase != self.dli_fbase) break;
    ++skip;
  }
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = skip; i < depth; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
  while (traceLock.test_and_set(std::memory_order_acquire)) {
  }
  for (int probe = 0; probe < kTraceSlots; ++probe) {
    AllocationStack& slot = traceSlots[(hash + probe) % kTraceSlots];
    if (slot.count == 0) {
      slot.hash = hash;
      slot.depth = std::min(depth - skip, 28);
      std::copy(frames + skip, frames + skip + slot.depth, slot.frames);
    }
    if (slot.hash == hash) {
      ++slot.count;
      break;
    }
  }
  traceLock.clear(std::memory_order_release);
  insideTrace = false;
}

inline bool AllocationTraceWanted() { return std::getenv("TIDY_TRACE_ALLOCS") != nullptr; }
// TIDY_TRACE_ALLOCS=driver traces the GL driver's own heap calls instead of the game's.
inline bool tracingDriver = false;
inline bool TracingDriver() { return tracingDriver; }

inline void StartAllocationTrace() {
  if (!AllocationTraceWanted()) return;
  void* warm[4];
  backtrace(warm, 4);  // loads the unwinder now, outside the traced stretch
  for (auto& slot : traceSlots) slot = AllocationStack{};
  tracingDriver = std::strcmp(std::getenv("TIDY_TRACE_ALLOCS"), "driver") == 0;
  tracing = true;
}

inline void PrintAllocationTrace(long frames, int top = 25) {
  if (!tracing.exchange(false)) return;
  AllocationStack* sorted[kTraceSlots];
  int n = 0;
  for (auto& slot : traceSlots)
    if (slot.count) sorted[n++] = &slot;
  std::sort(sorted, sorted + n, [](auto* a, auto* b) { return a->count > b->count; });
  for (int i = 0; i < std::min(n, top); ++i) {
    // The count too: a rare one reads 0.00 a frame.
    std::fprintf(stderr, "\n%.4f allocations a frame (%ld in %ld frames):\n",
                 static_cast<double>(sorted[i]->count) / std::max(1L, frames), static_cast<long>(sorted[i]->count), frames);
    for (int f = 0; f < sorted[i]->depth; ++f) {
      Dl_info info{};
      const char* name = "?";
      char* demangled = nullptr;
      if (dladdr(sorted[i]->frames[f], &info) && info.dli_sname) {
        int status = 0;
        demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        name = demangled ? demangled : info.dli_sname;
      }
      const char* object = info.dli_fname ? info.dli_fname : "?";
      const char* base = object;
      for (const char* c = object; *c; ++c)
        if (*c == '/') base = c + 1;
      std::fprintf(stderr, "  %.140s  [%s+%#lx]\n", name, base,
                   static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(sorted[i]->frames[f]) -
                                              reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
      std::free(demangled);
    }
  }
}

}  // namespace bench
