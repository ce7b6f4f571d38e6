// What the carriers and the idle rewards ask of the economy model many times a frame: the hero's speed
// and bag size (buffs and tool rows looked up each time) and the town's production rate.
#include <benchmark/benchmark.h>

#include "core/config/ConfigManager.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/resources.h"
#include "support/bench_assets.h"

namespace {

void BootModel() {
  static bool booted = false;
  if (booted) return;
  booted = true;
  engine::Resources::SetRoot(bench::AssetsDir());
  ConfigManager::Instance().LoadConfig();
  Buff::BuffManager::Instance().Init(
      {Buff::BuffType::Speed, Buff::BuffType::Boost, Buff::BuffType::NoAd, Buff::BuffType::Capacity});
  PlayerInfo::PlayerManager::Instance().Init();
  auto& worlds = K537_Game::WorldManager::Instance();
  worlds.Init();
  for (const auto& [id, world] : worlds.Dict()) {
    world->StartUnlock();
    for (const auto& worker : world->GetEmployHouse().HireCharacterInfos()) worker->UnlockWork(true);
  }
  Buff::BuffManager::Instance().AddBuffTime(Buff::BuffType::Speed, 3600);
}

void BM_HeroSpeedAndCapacity(benchmark::State& state) {
  BootModel();
  K537_Game::HeroInfo& hero = *K537_Game::WorldManager::Instance().ClientCharacter();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hero.MoveSpeed());
    benchmark::DoNotOptimize(hero.BagCapacity());
  }
}
BENCHMARK(BM_HeroSpeedAndCapacity);

void BM_ProductionRate(benchmark::State& state) {
  BootModel();
  auto& worlds = K537_Game::WorldManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(worlds.ProduceSpeedSec());
}
BENCHMARK(BM_ProductionRate);

}  // namespace
