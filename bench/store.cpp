// The preference store's costs the frame loop and the boot pay: the end-of-frame commit, a read at
// construction time, and opening a save of typical size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/prefs.h"
#include "support/allocation_counter.h"

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

// A folder of its own per benchmark, removed afterwards.
struct BenchFolder {
  fs::path dir = fs::temp_directory_path() / ("tidytown-bench-store-" + std::to_string(getpid()));
  BenchFolder() { fs::create_directories(dir); }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string File() const { return (dir / "prefs.sqlite3").string(); }
};

// A frame in which the wallet, the hero and a house changed: five keys, one transaction. The texts
// are made on the stack, so the heap calls counted are the store's own (a steady commit makes none).
void BM_CommitFiveChangedKeys(benchmark::State& state) {
  BenchFolder folder;
  PrefsStore store;
  store.Open(folder.File());
  int frame = 0;
  char gold[32], exp[32];
  auto frameOfChanges = [&] {
    ++frame;
    std::snprintf(gold, sizeof gold, "%.1f", frame * 1234567.5);  // longer than a string keeps inline
    std::snprintf(exp, sizeof exp, "%d", frame * 7);
    store.SetString("Player_Gold_World_1", gold);
    store.SetInt("Player_Diamond_World_1", frame);
    store.SetString("ClientCharacterInfo_expData", exp);
    store.SetInt("TrashCanHouse_1_level", frame % 50);
    store.SetFloat("volume", float(frame % 100) / 100);
    store.Commit();
  };
  for (int i = 0; i < 10; ++i) frameOfChanges();  // the keys exist and SQLite's blocks are warm
  const long before = bench::Allocations();
  for (auto _ : state) frameOfChanges();
  state.counters["allocs/commit"] =
      benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
  store.Close();
}
BENCHMARK(BM_CommitFiveChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_GetIntOfAStoredKey(benchmark::State& state) {
  BenchFolder folder;
  PrefsStore store;
  store.Open(folder.File());
  for (int i = 0; i < 300; ++i) store.SetInt("HireCharacterInfo_1_" + std::to_string(i) + "_level", i);
  store.Commit();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("HireCharacterInfo_1_150_level"));
  store.Close();
}
BENCHMARK(BM_GetIntOfAStoredKey);

// Boot reads the whole save once: 300 keys is about what a player with every world unlocked has.
void BM_OpenSaveOf300Keys(benchmark::State& state) {
  BenchFolder folder;
  {
    PrefsStore store;
    store.Open(folder.File());
    for (int i = 0; i < 300; ++i) store.SetString("key_" + std::to_string(i), std::to_string(i * 1234.5));
    store.Close();
  }
  PrefsStore store;
  for (auto _ : state) {
    store.Open(folder.File());
    store.Close();
  }
}
BENCHMARK(BM_OpenSaveOf300Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
