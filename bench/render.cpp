// Frame cost of the renderer at the game's reference resolution (750 x 1334) on whatever GL this
// machine has. On software GL (build machines) draw calls are cheap: what costs is triangles set up
// on the calling thread (hence the coarser rings for small shapes) and shading per pixel.
//   bench_render --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "support/allocation_counter.h"
#include "support/bench_assets.h"

namespace {

engine::Node* Shape(engine::Scene& scene, engine::PrimitiveType type, glm::vec3 pos, glm::vec3 scale, glm::vec4 color) {
  engine::Node* n = scene.CreateNode("Shape");
  n->SetLocalPosition(pos);
  n->SetLocalScale(scale);
  auto* r = n->AddComponent<engine::MeshRenderer>();
  r->mesh = type;
  r->color = color;
  return n;
}

// The rest of a town beside its rubbish: three areas along the path, each with houses, workers and
// trees; the areas ahead lie partly outside the view, as they do in play.
void AddTown(engine::Scene& scene) {
  using P = engine::PrimitiveType;
  for (int area = 0; area < 3; ++area) {
    const float z = area * 24.0f;
    for (int h = 0; h < 4; ++h) {
      const float x = (h % 2 ? 5.5f : -5.5f), hz = z + (h / 2) * 9.0f + 1.0f;
      Shape(scene, P::Box, {x, 1, hz}, {2.6f, 2, 2.4f}, {0.98f, 0.93f, 0.82f, 1});
      Shape(scene, P::Cone, {x, 2.8f, hz}, {3.4f, 1.6f, 3.2f}, {0.90f, 0.36f, 0.30f, 1});
      Shape(scene, P::Box, {x + (h % 2 ? -1.31f : 1.31f), 0.6f, hz}, {0.04f, 1.2f, 0.7f}, {0.55f, 0.36f, 0.22f, 1});
    }
    for (int w = 0; w < 4; ++w) {
      const glm::vec3 p{-3.0f + w * 2.0f, 0, z - 2.0f + w};
      Shape(scene, P::Capsule, p + glm::vec3(0, 0.8f, 0), {0.6f, 0.4f, 0.6f}, {0.95f, 0.6f, 0.2f, 1});
      Shape(scene, P::Sphere, p + glm::vec3(0, 1.4f, 0), glm::vec3(0.45f), {1.0f, 0.84f, 0.70f, 1});
    }
    for (int t = 0; t < 10; ++t) {
      const glm::vec3 p{(t % 2 ? 8.0f : -8.0f) + (t % 3) * 0.7f, 0, z - 6.0f + t * 2.4f};
      Shape(scene, P::Cylinder, p + glm::vec3(0, 0.6f, 0), {0.35f, 0.6f, 0.35f}, {0.55f, 0.38f, 0.25f, 1});
      Shape(scene, P::Sphere, p + glm::vec3(0, 1.9f, 0), glm::vec3(1.7f), {0.30f, 0.66f, 0.34f, 1});
    }
  }
}

struct Fixture {
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::DesktopBackend> backend;
  std::string error;

  Fixture(int msaa, int extraRubbish, bool town = false) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    scene = std::make_unique<engine::Scene>();
    engine::DesktopOptions o;
    o.width = 750;
    o.height = 1334;
    o.hidden = true;
    o.vsync = false;
    o.msaaSamples = msaa;
    o.adaptiveMsaa = false;  // each case measures the sample count it names
    backend = engine::CreateDesktopBackend(*scene, o, &error);
    if (!backend) return;
    backend->SetWindowSize(750, 1334);
    engine::Resources::SetRoot(bench::AssetsDir());
    engine::Resources::LoadScene("Scenes/RenderTest", *scene);
    // A town's worth of rubbish: 100 pieces per world, three worlds of repeated shapes.
    for (int i = 0; i < extraRubbish; ++i) {
      engine::Node* n = scene->CreateNode("Piece");
      n->SetLocalPosition({(i % 20) * 0.6f - 6.0f, 0.15f, (i / 20) * 0.6f - 6.0f});
      n->SetLocalScale(glm::vec3(0.3f));
      auto* r = n->AddComponent<engine::MeshRenderer>();
      r->mesh = static_cast<engine::PrimitiveType>(i % 3 == 0 ? 0 : (i % 3 == 1 ? 2 : 1));
      r->color = {0.9f, 0.5f + 0.002f * (i % 100), 0.3f, 1};
    }
    if (town) AddTown(*scene);
    backend->Render();  // compiles shaders and makes targets outside the timing
  }
};

void Frame(benchmark::State& state, int msaa, int extra, bool town = false) {
  Fixture f(msaa, extra, town);
  if (!f.backend) {
    state.SkipWithError(("no GL context: " + f.error).c_str());
    return;
  }
  double cpu = 0;
  // Reading the picture back waits for the GPU (or software rasteriser) to finish the frame.
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  f.backend->ReadPixels(px, w, h);
  const long before = bench::Allocations();
  for (auto _ : state) {
    f.backend->Render();
    f.backend->ReadPixels(px, w, h);
    cpu += engine::RenderStats::Last().cpuMilliseconds;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_ms"] = engine::RenderStats::Last().frameMilliseconds;
  state.counters["draw_calls"] = engine::RenderStats::Last().drawCalls;
  state.counters["instances"] = engine::RenderStats::Last().instances;
  state.SetLabel(f.backend->RendererName());
  // To look at what was timed: TIDY_RENDER_SHOTS=/some/folder
  if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) {
    f.backend->SaveScreenshot(std::string(dir) + "/render_" + (town ? "town_" : "") + std::to_string(extra) +
                              "_pieces_msaa" + std::to_string(msaa) + ".png");
  }
}

void BM_TestScene(benchmark::State& s) { Frame(s, static_cast<int>(s.range(0)), 0); }
void BM_TestSceneWith300Pieces(benchmark::State& s) { Frame(s, static_cast<int>(s.range(0)), 300); }

BENCHMARK(BM_TestScene)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TestSceneWith300Pieces)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// 300 pieces, 12 houses, 12 workers, 30 trees: what a whole town asks of a frame.
void BM_Town(benchmark::State& s) { Frame(s, static_cast<int>(s.range(0)), 300, true); }
BENCHMARK(BM_Town)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
