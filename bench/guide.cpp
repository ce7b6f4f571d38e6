// A frame of play in the town while the hero walks in a circle with a full bag, with and without its
// guide machine: the difference is what the line to the trash can costs (the way replanned after
// every step and copied onto the line), and the allocations per frame it adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "boot/GameApp.h"
#include "core/events/EventManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "goals/guide/GuideManager.h"
#include "platform/effects.h"
#include "platform/headless.h"
#include "support/allocation_counter.h"
#include "support/fresh_game.h"

namespace {

void BM_TownFrameWalkingWithGuideLine(benchmark::State& state) {
  using namespace K537_Game;
  bench::FreshGame fresh("guide");
  const bool withLine = state.range(0) != 0;
  engine::HeadlessBackend backend;
  {
    GameApp game(fresh.options, &backend);
    for (int i = 0; i < 12; ++i) game.loop().Step(backend.fixedDelta());
    GuideManager::Instance().SetNextGuide(GuideProgress::None);
    auto* hero = game.scene().FindComponent<HumanComponent>();
    while (!hero->Data()->BagCapacityIsMax()) hero->Data()->GetRubbish(1);
    if (!withLine) hero->hunGuideFsmSystem.reset();
    // A slow circle on open ground, collecting nothing.
    int frame = 0;
    auto step = [&] {
      const float a = 0.02f * static_cast<float>(frame++);
      EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(std::cos(a), std::sin(a)));
      game.loop().Step(backend.fixedDelta());
    };
    for (int i = 0; i < 120; ++i) step();
    auto* line = game.scene().FindComponent<engine::LineRenderer>();
    const long before = bench::Allocations();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["line points"] = line ? line->positionCount() : 0;
  }
}
BENCHMARK(BM_TownFrameWalkingWithGuideLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
