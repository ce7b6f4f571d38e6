// The tween service under a busy town: 1000 tweens running at once, stepped frame by frame; and
// tweens made and ended all the time, as pickups and sales make them (allocs/frame: heap calls in
// the steady state, the target is none).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"
#include "support/allocation_counter.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A mix like play: moves, scales and spins on their own, and two-leg sequences (coin flights).
void StartMix(std::vector<Node*>& nodes, int count) {
  for (int i = 0; i < count; ++i) {
    Node* n = nodes[static_cast<std::size_t>(i)];
    switch (i % 4) {
      case 0: Tweens::Move(n, {i * 0.1f, 1, 0}, 1e6f); break;
      case 1: Tweens::Scale(n, 1.5f, 1e6f).SetLoops(-1, LoopType::Yoyo); break;
      case 2: Tweens::LocalRotateBy(n, {0, 360, 0}, 6).SetEase(Ease::Linear).SetLoops(-1); break;
      case 3: {
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::Move(n, {0, 2, 0}, 0.35f)).Append(Tweens::Move(n, {4, 2, 0}, 0.15f)).SetLoops(-1);
        break;
      }
    }
  }
}

void BM_ThousandRunningTweensPerFrame(benchmark::State& state) {
  Tweens::ResetForTests();
  Scene scene;
  std::vector<Node*> nodes;
  for (int i = 0; i < 1000; ++i) nodes.push_back(scene.CreateNode("N"));
  StartMix(nodes, 1000);
  for (auto _ : state) Tweens::Step(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
  Tweens::ResetForTests();
}
BENCHMARK(BM_ThousandRunningTweensPerFrame)->Unit(benchmark::kMicrosecond);

// Churn: short tweens that end and are replaced every frame (coins, pops), 1000 alive at a time.
void BM_ShortTweensCreatedAndEnded(benchmark::State& state) {
  Tweens::ResetForTests();
  Scene scene;
  std::vector<Node*> nodes;
  for (int i = 0; i < 1000; ++i) nodes.push_back(scene.CreateNode("N"));
  int next = 0;
  auto frame = [&] {
    // 0.2 s tweens at 60 Hz: about 1000 / 12 end per frame and as many are made.
    for (int k = 0; k < 84; ++k) {
      Node* n = nodes[static_cast<std::size_t>(next++ % 1000)];
      Tweens::Scale(n, 1.2f, 0.2f);
    }
    Tweens::Step(kFrame, kFrame);
  };
  for (int warm = 0; warm < 30; ++warm) frame();
  const long before = bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
  Tweens::ResetForTests();
}
BENCHMARK(BM_ShortTweensCreatedAndEnded)->Unit(benchmark::kMicrosecond);

// A piece thrown into the can, as the town does it: a sequence of a hop and a shrink with a
// completion that hands the piece back, and the bag's two-leg pop; 12 pieces a second.
void BM_PickupSequencesCreatedAndEnded(benchmark::State& state) {
  Tweens::ResetForTests();
  Scene scene;
  std::vector<Node*> nodes;
  for (int i = 0; i < 64; ++i) nodes.push_back(scene.CreateNode("N"));
  Node* bag = scene.CreateNode("bag");
  int next = 0, returned = 0, frameIndex = 0;
  auto frame = [&] {
    if (frameIndex++ % 5 == 0) {
      Node* piece = nodes[static_cast<std::size_t>(next++ % 64)];
      Tweens::Kill(piece);
      Weak<Node> weak(piece);
      Sequence jump = Tweens::NewSequence();
      jump.Append(Tweens::Jump(piece, {1, 0, 1}, 1.5f, 1, 0.4f)).Join(Tweens::Scale(piece, 0.2f, 0.4f));
      jump.SetTarget(piece).OnComplete([weak, &returned] { returned += weak ? 1 : 0; });
      Sequence pop = Tweens::NewSequence();
      pop.Append(Tweens::Scale(bag, 1.2f, 0.15f)).Append(Tweens::Scale(bag, 1.0f, 0.15f));
      pop.SetTarget(bag);
    }
    Tweens::Step(kFrame, kFrame);
  };
  for (int warm = 0; warm < 120; ++warm) frame();
  const long before = bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["returned"] = returned;
  Tweens::ResetForTests();
}
BENCHMARK(BM_PickupSequencesCreatedAndEnded)->Unit(benchmark::kMicrosecond);

}  // namespace
