// Collision costs of a play frame: a town's worth of trigger boxes (rubbish pieces), one carrier
// walking through them, and the ray probes the hero fires each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/physics.h"

namespace {

struct Town {
  explicit Town(int pieces) {
    engine::Node* ground = scene.CreateNode("ground");
    ground->SetTag("Ground");
    ground->SetPosition({45, -0.1f, 15});
    ground->AddComponent<engine::BoxCollider>()->size = {90, 0.2f, 30};
    for (int i = 0; i < pieces; ++i) {
      engine::Node* n = scene.CreateNode("piece");
      n->SetTag("Rubbish");
      // Scattered over three 30 x 30 areas, never overlapping one another.
      n->SetPosition({1.0f + (i % 30) * 2.9f, 0.15f, 1.0f + (i / 30) * 2.9f});
      auto* box = n->AddComponent<engine::BoxCollider>();
      box->size = glm::vec3(0.3f);
      box->isTrigger = true;
    }
    carrier = scene.CreateNode("hero");
    auto* box = carrier->AddComponent<engine::BoxCollider>();
    box->size = {0.8f, 2, 0.8f};
    box->center = {0, 1, 0};
    box->isTrigger = true;
    world = std::make_unique<engine::PhysicsWorld>(scene);
  }
  void Walk(int frame) {
    float t = frame * (1.0f / 60.0f);
    carrier->SetPosition({45 + 40 * std::sin(t * 0.1f), 0, 15 + 12 * std::sin(t * 0.23f)});
  }
  engine::Scene scene;
  engine::Node* carrier = nullptr;
  std::unique_ptr<engine::PhysicsWorld> world;
};

// The hero's fan of downward probes: from 10 m above points around it, no length limit.
void BM_FrameWithProbes(benchmark::State& state) {
  Town town(300);
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    town.Walk(frame++);
    town.world->Step();
    glm::vec3 p = town.carrier->position();
    for (int i = 0; i < 100; ++i) {
      float a = i * 0.0628f;
      auto hit = town.world->Raycast(p + glm::vec3(std::sin(a) * 0.5f, 10, std::cos(a) * 0.5f), {0, -1, 0});
      hits += hit.has_value();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["overlaps"] = static_cast<double>(town.world->overlapCount());
}
BENCHMARK(BM_FrameWithProbes)->Unit(benchmark::kMicrosecond);

// Long horizontal rays across the whole town, collecting every hit (the worst case).
void BM_FrameWithLongRaysAll(benchmark::State& state) {
  Town town(300);
  int frame = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    town.Walk(frame++);
    town.world->Step();
    for (int i = 0; i < 100; ++i)
      hits += town.world->RaycastAll({-1, 0.15f, 1.0f + (i % 10) * 2.9f}, {1, 0, 0.01f * (i / 10)}, 100).size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_FrameWithLongRaysAll)->Unit(benchmark::kMicrosecond);

// Contact detection alone: what the Physics phase costs each frame.
void BM_TriggerStep(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    town.Walk(frame++);
    town.world->Step();
  }
}
BENCHMARK(BM_TriggerStep)->Arg(300)->Arg(900)->Unit(benchmark::kMicrosecond);

}  // namespace
