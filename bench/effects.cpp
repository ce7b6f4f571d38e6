// Reward effects in the town, headless: a second of play on its own, with the trash can paying ten
// pieces a second (a floating text, a coin to the counter and a coin out to a pad for each), and with
// a burst of coins to the counter. The pools' clone counts show the steady state makes nothing new.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "boot/GameApp.h"
#include "core/SingletonRegistry.h"
#include "core/pool/NodePoolManager.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "platform/headless.h"
#include "platform/log.h"
#include "support/bench_assets.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/UI.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kSecond = 60;

double Clones(PoolType kind) {
  PoolComponent* pool = NodePoolManager::Instance()->GetPool(kind);
  return pool ? double(pool->PoolCount() + pool->GetCount()) : 0.0;
}

// One second of town per iteration; `each` runs every frame before it is stepped.
void RunSeconds(benchmark::State& state, const std::function<void(int frame)>& each) {
  engine::log::SetStderrEnabled(false);
  ResetAllSingletonsForTests();
  engine::Time::ResetForTests();
  K537_Game::GameOptions options;
  options.assetsDir = bench::AssetsDir();
  options.savePath =
      (std::filesystem::temp_directory_path() / ("tidy_bench_effects_" + std::to_string(::getpid()) + ".sqlite3"))
          .string();
  engine::HeadlessBackend backend;
  {
    K537_Game::GameApp game(options, &backend);
    auto second = [&] {
      for (int f = 0; f < kSecond; ++f) {
        each(f);
        game.loop().Step(backend.fixedDelta());
      }
    };
    for (int i = 0; i < 12; ++i) game.loop().Step(backend.fixedDelta());
    second();  // warm: the pools grow to their working size
    second();
    long counted = 0;
    for (auto _ : state) {
      const long before = bench::Allocations();
      second();
      counted += bench::Allocations() - before;
    }
    state.counters["allocs_per_second"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
    state.counters["text_clones"] = Clones(PoolType::TextAnimation);
    state.counters["coin_clones"] = Clones(PoolType::GoldCoin);
  }
  ResetAllSingletonsForTests();
  std::filesystem::remove(options.savePath);
}

void BM_TownSecond(benchmark::State& state) {
  RunSeconds(state, [](int) {});
}
BENCHMARK(BM_TownSecond)->Unit(benchmark::kMillisecond);

void BM_TownSecondWhileTheCanPays(benchmark::State& state) {
  engine::Node* pad = nullptr;
  RunSeconds(state, [&pad](int frame) {
    if (frame % 6 != 0) return;
    auto* effects = K537_Game::IGoldEffectInter::Current();
    if (!effects) return;
    if (!pad)
      if (auto* unlock = engine::Scene::Current()->FindComponent<K537_Game::UnlockComponent>()) pad = unlock->jinbi;
    effects->ShowText("+1", glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    effects->ShowGoldEffect(glm::vec3(200, 600, 0));
    if (pad) effects->ShowOutGoldEffect(pad);
  });
}
BENCHMARK(BM_TownSecondWhileTheCanPays)->Unit(benchmark::kMillisecond);

void BM_TownSecondWithABurst(benchmark::State& state) {
  RunSeconds(state, [](int frame) {
    if (frame != 0) return;
    UI* ui = UI::Instance();
    auto* effect = ui->GetForm<UIEffect>(false);
    if (effect && ui->EffectInterface())
      effect->ShowGoldEffect(effect->node()->position(), ui->EffectInterface()->EffectGoldEndPos());
  });
}
BENCHMARK(BM_TownSecondWithABurst)->Unit(benchmark::kMillisecond);

}  // namespace
