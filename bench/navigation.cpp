// Navigation-mesh costs of the town: three 30 x 30 m areas side by side, each with ground patches,
// three houses with their pads, a trash can and fences. The full bake happens at boot; an unlock
// (a new area, or a house) rebuilds only the tiles whose geometry changed.
#include <benchmark/benchmark.h>

#include "platform/navigation.h"
#include "platform/physics.h"

namespace {

engine::Node* Ground(engine::Scene& scene, engine::Node* parent, glm::vec3 c, glm::vec2 size) {
  engine::Node* n = scene.CreateNode("ground", parent);
  n->SetPosition({c.x, -0.1f, c.z});
  n->AddComponent<engine::NavMeshModifier>();
  n->AddComponent<engine::BoxCollider>()->size = {size.x, 0.2f, size.y};
  return n;
}

engine::Node* Block(engine::Scene& scene, engine::Node* parent, glm::vec3 c, glm::vec3 size, float yaw = 0) {
  engine::Node* n = scene.CreateNode("block", parent);
  n->SetPosition({c.x, size.y * 0.5f, c.z});
  n->SetEulerAngles({0, yaw, 0});
  n->AddComponent<engine::BoxCollider>()->size = size;
  return n;
}

struct Town {
  Town() {
    surface = scene.CreateNode("GameManager")->AddComponent<engine::NavMeshSurface>();
    for (int w = 0; w < 3; ++w) {
      float x0 = w * 30.0f;
      worlds[w] = scene.CreateNode("World" + std::to_string(w + 1));
      engine::Node* base = worlds[w];
      // Ground patches: a main square and a few patches on top of it.
      Ground(scene, base, {x0 + 15, 0, 15}, {30, 30});
      for (int p = 0; p < 6; ++p) Ground(scene, base, {x0 + 5 + (p % 3) * 10, 0, 5 + (p / 3) * 20}, {6, 6});
      // Three houses: building (shown once unlocked) and the pad in front (shown while locked).
      for (int h = 0; h < 3; ++h) {
        engine::Node* house = scene.CreateNode("House", base);
        glm::vec3 c(x0 + 6 + h * 9, 0, 24);
        engine::Node* building = Block(scene, house, c, {6, 4, 5});
        Block(scene, building, c + glm::vec3(0, 0, 3.2f), {1.5f, 2.5f, 1.5f});  // porch
        engine::Node* pad = scene.CreateNode("UI", house);
        Ground(scene, pad, c + glm::vec3(0, 0, -4), {2, 2});
        Block(scene, pad, c + glm::vec3(2, 0, -4), {0.5f, 1.2f, 0.5f});  // pad sign
        buildings.push_back(building);
        pads.push_back(pad);
        building->SetActive(false);
      }
      Block(scene, base, {x0 + 15, 0, 12}, {1, 1.2f, 1});  // trash can
      for (int f = 0; f < 4; ++f) Block(scene, base, {x0 + 3 + f * 7, 0, 1}, {5, 1, 0.3f}, f * 10.0f);  // fences
    }
  }
  engine::Scene scene;
  engine::NavMeshSurface* surface = nullptr;
  engine::Node* worlds[3] = {};
  std::vector<engine::Node*> buildings, pads;
};

void BM_FullBake(benchmark::State& state) {
  Town town;
  for (auto _ : state) {
    town.surface->RemoveData();
    if (!town.surface->BuildNavMesh()) state.SkipWithError("bake failed");
  }
  state.counters["tiles"] = town.surface->lastBuild().tilesTotal;
}
BENCHMARK(BM_FullBake)->Unit(benchmark::kMillisecond);

// The third area unlocks: its ground and content appear.
void BM_UnlockArea(benchmark::State& state) {
  Town town;
  town.worlds[2]->SetActive(false);
  town.surface->BuildNavMesh();
  int built = 0;
  for (auto _ : state) {
    town.worlds[2]->SetActive(true);
    town.surface->BuildNavMesh();
    built = town.surface->lastBuild().tilesBuilt;
    state.PauseTiming();
    town.worlds[2]->SetActive(false);
    town.surface->BuildNavMesh();
    state.ResumeTiming();
  }
  state.counters["tilesRebuilt"] = built;
}
BENCHMARK(BM_UnlockArea)->Unit(benchmark::kMillisecond);

// A house unlocks: the building appears, its pad goes.
void BM_UnlockHouse(benchmark::State& state) {
  Town town;
  town.surface->BuildNavMesh();
  int built = 0;
  for (auto _ : state) {
    town.buildings[4]->SetActive(true);
    town.pads[4]->SetActive(false);
    town.surface->BuildNavMesh();
    built = town.surface->lastBuild().tilesBuilt;
    state.PauseTiming();
    town.buildings[4]->SetActive(false);
    town.pads[4]->SetActive(true);
    town.surface->BuildNavMesh();
    state.ResumeTiming();
  }
  state.counters["tilesRebuilt"] = built;
}
BENCHMARK(BM_UnlockHouse)->Unit(benchmark::kMillisecond);

// A worker's plan across its area, around the houses.
void BM_CalculatePath(benchmark::State& state) {
  Town town;
  for (auto* b : town.buildings) b->SetActive(true);
  town.surface->BuildNavMesh();
  engine::NavMeshPath path;
  std::size_t corners = 0;
  for (auto _ : state) {
    town.surface->CalculatePath({33, 0, 29}, {58, 0, 20}, path);
    corners = path.corners.size();
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMicrosecond);

}  // namespace
