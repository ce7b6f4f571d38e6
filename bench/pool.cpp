// Pools in steady state: taking clones and giving them back, once the pool has grown to its working
// size, must not touch the heap. Counted with a replaced operator new.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/SingletonRegistry.h"
#include "core/pool/BasePool.h"
#include "core/pool/BasePoolComponent.h"
#include "core/pool/NodePoolManager.h"
#include "core/pool/Pool.h"
#include "platform/loop.h"

#include "support/allocation_counter.h"

namespace {

constexpr int kBatch = 20;  // clones out at once, like a burst of coins

std::unique_ptr<engine::Node> MakeTemplate() {
  auto t = engine::Node::CreateDetached("Coin");
  t->CreateChild("Model")->CreateChild("Shine");
  t->AddComponent<BasePool>();
  return t;
}

void BM_PoolTakeAndReturn(benchmark::State& state) {
  ResetAllSingletonsForTests();
  engine::Scene scene;
  engine::FrameLoop loop(scene);
  auto templ = MakeTemplate();
  engine::Node* hud = scene.CreateNode("Hud");
  BasePoolComponent* pool = BasePoolComponent::Init(templ.get(), hud, nullptr);
  std::vector<engine::Node*> out;
  out.reserve(kBatch);
  for (int warm = 0; warm < 2; ++warm) {
    for (int i = 0; i < kBatch; ++i) out.push_back(pool->GetNode(nullptr));
    for (engine::Node* n : out) pool->RecycleNode(n);
    out.clear();
    loop.Step(1.0 / 60);
  }
  // One batch per frame, as in play: the frame is where the scene tidies its lists of active
  // components, so it belongs to the steady state. Counted inside the iterations only (the
  // benchmark library allocates now and then for itself).
  long counted = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    for (int i = 0; i < kBatch; ++i) out.push_back(pool->GetNode(nullptr));
    for (engine::Node* n : out) pool->RecycleNode(n);
    out.clear();
    loop.Step(1.0 / 60);
    counted += bench::Allocations() - before;
  }
  state.counters["allocs_per_batch"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
  state.counters["clones"] = double(pool->PoolCount());
  ResetAllSingletonsForTests();
}
BENCHMARK(BM_PoolTakeAndReturn);

void BM_NodePoolManagerTakeAndReturn(benchmark::State& state) {
  ResetAllSingletonsForTests();
  engine::Scene scene;
  engine::FrameLoop loop(scene);
  auto templ = engine::Node::CreateDetached("Text");
  NodePoolManager* manager = NodePoolManager::Instance();
  manager->AddNodePool(PoolType::TextAnimation, templ.get());
  std::vector<engine::Node*> out;
  out.reserve(kBatch);
  for (int warm = 0; warm < 2; ++warm) {
    for (int i = 0; i < kBatch; ++i) out.push_back(manager->GetNode(PoolType::TextAnimation, nullptr));
    for (engine::Node* n : out) manager->RecycleNode(n);
    out.clear();
    loop.Step(1.0 / 60);
  }
  long counted = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    for (int i = 0; i < kBatch; ++i) out.push_back(manager->GetNode(PoolType::TextAnimation, nullptr));
    for (engine::Node* n : out) manager->RecycleNode(n);
    out.clear();
    loop.Step(1.0 / 60);
    counted += bench::Allocations() - before;
  }
  state.counters["allocs_per_batch"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
  ResetAllSingletonsForTests();
}
BENCHMARK(BM_NodePoolManagerTakeAndReturn);

}  // namespace
