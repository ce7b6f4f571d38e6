// The end-of-frame flush of persistent values: 500 registered values of which 5 changed this frame
// (the game's usual picture: gold, a timer stamp, a counter or two), alone and with the store's commit
// to a file. Also the amount formatter every counter on screen goes through.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/math/BigNumber.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveDoubleData.h"
#include "core/save/SaveIntData.h"
#include "core/text/TextFormat.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

constexpr int kValues = 500;
constexpr int kChanged = 5;

struct Values {
  std::vector<std::unique_ptr<SaveIntData>> ints;
  std::vector<std::unique_ptr<SaveDoubleData>> doubles;
  Values() {
    // Each pass makes one int and one double, so kValues has to be even: an odd count would
    // register one fewer.
    for (int i = 0; i < kValues / 2; ++i) {
      ints.push_back(std::make_unique<SaveIntData>("bench_int_" + std::to_string(i), 0));
      doubles.push_back(std::make_unique<SaveDoubleData>("bench_double_" + std::to_string(i), 0));
    }
  }
  // Changes kChanged values spread over the registry.
  void Change(int frame) {
    for (int k = 0; k < kChanged; ++k) {
      // Frame 1 gives indices 1, 98, 195, 42 and 139: even k write doubles (1, 195, 139), odd k
      // ints (98, 42). The next frame shifts all five by one, and they never collide within a
      // frame.
      int i = (k * 97 + frame) % (kValues / 2);
      if (k % 2) ints[i]->SetValue(frame);
      else doubles[i]->SetValue(frame * 1.5);
    }
  }
};

void BM_LocalSaveOnUpdate(benchmark::State& state) {
  ResetAllSingletonsForTests();
  Values values;
  LocalSave& save = LocalSave::Instance();
  int frame = 0;
  for (auto _ : state) {
    // Counting up from 1 makes each write differ from the default of 0 and from what an earlier
    // frame set there.
    values.Change(++frame);
    save.OnUpdate();
  }
  state.counters["registered"] = double(save.list().size());
  engine::PrefsStore::Instance().DeleteAll();
  engine::PrefsStore::Instance().Commit();
}
BENCHMARK(BM_LocalSaveOnUpdate)->Unit(benchmark::kMicrosecond);

void BM_LocalSaveOnUpdateWithCommit(benchmark::State& state) {
  engine::log::SetStderrEnabled(false);
  ResetAllSingletonsForTests();
  const auto path = std::filesystem::temp_directory_path() / ("tidy_bench_values_" + std::to_string(::getpid()) + ".sqlite3");
  engine::PrefsStore::Instance().Open(path.string());
  {
    // The inner block ends the values' life before the store closes and the singletons are reset
    // below.
    Values values;
    LocalSave& save = LocalSave::Instance();
    int frame = 0;
    for (auto _ : state) {
      values.Change(++frame);
      save.OnUpdate();
      // Timed along with the flush, so the gap to BM_LocalSaveOnUpdate is the price of the commit.
      engine::PrefsStore::Instance().Commit();
    }
  }
  engine::PrefsStore::Instance().Close();
  // SQLite may leave the two side files behind; remove just returns false for one that is not
  // there.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  ResetAllSingletonsForTests();
}
BENCHMARK(BM_LocalSaveOnUpdateWithCommit)->Unit(benchmark::kMicrosecond);

void BM_BigNumberToString(benchmark::State& state) {
  double amounts[] = {999, 1234, 123456, 1.5e6, 9.87e14, 1e18};
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the six magnitudes, so the reported time is their average.
    std::string s = MathSelf::BigNumber(amounts[i++ % 6]).ToString();
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_BigNumberToString);

void BM_CompositeFormat(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    // The hour runs from 1 to 23 and then 0, so successive calls format different arguments.
    std::string s = TextFormat::Format("{0}d{1:D2}h{2:D2}m{3:D2}s", 1, ++n % 24, 3, 4);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_CompositeFormat);

}  // namespace
