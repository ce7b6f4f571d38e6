// A frame of play in the town with every world open, without workers and with all twelve hired
// (four per world), so the difference is what the workers cost: their task machines, straight-line
// walking along planned corners, path planning whenever a target changes, contacts and labels.
// Headless, and drawn into a hidden 750 x 1334 window, also with a panel open. Each case reports the
// heap allocations of a steady frame (allocs/frame, the target is none; a drawn case shows the GL
// driver's own apart, as driver_allocs/frame, next to the draws and instances they follow) and its
// slowest frame (max_us). Heap calls on the game's other threads (the save's log copied back) are
// counted apart too, as background_allocs/frame. TIDY_TRACE_ALLOCS=1 prints where the game's come
// from, =driver the driver's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "gameplay/level/LevelComponent.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "ui/form/UI.h"
#include "support/allocation_counter.h"
#include "support/fresh_game.h"
#include "support/town_at_work.h"

namespace {

using namespace K537_Game;

void TownFrame(benchmark::State& state, bool drawn, const char* panel = nullptr, int piecesPerWorld = 0) {
  bench::MarkFrameThread();
  bench::FreshGame fresh("workers");
  const int workers = static_cast<int>(state.range(0));
  engine::HeadlessBackend backend;
  {
    GameApp game(fresh.options, &backend);
    std::unique_ptr<engine::DesktopBackend> window;
    if (drawn) {
      if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
      engine::DesktopOptions o;
      o.width = 750;
      o.height = 1334;
      o.hidden = true;
      o.vsync = false;
      o.adaptiveMsaa = false;
      std::string error;
      window = engine::CreateDesktopBackend(game.scene(), o, &error);
      if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
      }
      window->SetWindowSize(750, 1334);
      bench::MarkGraphicsDriverLoaded();
      game.loop().SetBackend(window.get());
    }
    // The headless step, also when drawn: the timing is the frame's work, not the wall clock.
    const double dt = backend.fixedDelta();
    for (int i = 0; i < 12; ++i) game.loop().Step(dt);
    if (piecesPerWorld > 0)
      for (LevelComponent* level : game.scene().FindComponents<LevelComponent>()) level->rubbishCount = piecesPerWorld;
    bench::OpenEveryWorldAndHire(workers);
    // Out at work, the levels stocked, and every rubbish pool at the size it keeps: a kind's pool
    // grows by a clone whenever that kind's count on the ground reaches a new high, which levels off
    // after some ten game minutes. Headless, so that a drawn case warms up as fast; then a few drawn
    // frames fill the renderer's buffers.
    if (drawn) game.loop().SetBackend(&backend);
    for (int i = 0; i < 40000; ++i) game.loop().Step(dt);
    if (drawn) {
      game.loop().SetBackend(window.get());
      for (int i = 0; i < 120; ++i) game.loop().Step(dt);
    }
    if (panel) {
      UI::Instance()->ShowForm(panel, {});
      for (int i = 0; i < 120; ++i) game.loop().Step(dt);  // opened, its animation over
    }
    const long before = bench::Allocations();
    const long driverBefore = bench::DriverAllocations();
    const long backgroundBefore = bench::BackgroundAllocations();
    bench::StartAllocationTrace();
    double slowest = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      game.loop().Step(dt);
      slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Read before the trace is printed: printing allocates.
    const long counted = bench::Allocations() - before;
    const long background = bench::BackgroundAllocations() - backgroundBefore;
    bench::PrintAllocationTrace(static_cast<long>(state.iterations()));
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["background_allocs/frame"] =
        benchmark::Counter(static_cast<double>(background), benchmark::Counter::kAvgIterations);
    if (drawn) {
      state.counters["driver_allocs/frame"] = benchmark::Counter(
          static_cast<double>(bench::DriverAllocations() - driverBefore), benchmark::Counter::kAvgIterations);
      // The software driver's heap calls follow these: it runs its vertex stage once per instance.
      state.counters["draws"] = engine::RenderStats::Last().drawCalls;
      state.counters["instances"] = engine::RenderStats::Last().instances;
    }
    state.counters["max_us"] = slowest;
    // Pairs of colliders found touching: what the contact search walks every frame.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(&game.scene()))
      state.counters["overlaps"] = static_cast<double>(physics->overlapCount());
    game.loop().SetBackend(&backend);
  }
}

void BM_TownFrameWithWorkers(benchmark::State& state) { TownFrame(state, false); }
void BM_DrawnTownFrameWithWorkers(benchmark::State& state) { TownFrame(state, true); }
// How the frame grows with the town: twelve workers, 100 / 200 / 400 pieces on each world's ground.
void BM_TownFrameWithPieces(benchmark::State& state) { TownFrame(state, false, nullptr, int(state.range(1))); }
BENCHMARK(BM_TownFrameWithWorkers)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameWithPieces)->Args({12, 100})->Args({12, 200})->Args({12, 400})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnTownFrameWithWorkers)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The same with a panel of many labels over the town (outlined, best-fit and with inline sprites).
void BM_DrawnPanelOverTheTown(benchmark::State& state, const char* panel) { TownFrame(state, true, panel); }
BENCHMARK_CAPTURE(BM_DrawnPanelOverTheTown, shop, "UIShop")->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawnPanelOverTheTown, spin, "UISpin")->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
