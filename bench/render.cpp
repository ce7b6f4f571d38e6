// Frame cost of the renderer at the game's reference resolution (750 x 1334) on whatever GL this
// machine has (software GL on build machines: the figure that matters is draw calls, not triangles).
//   bench_render --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"

namespace {

struct Fixture {
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::DesktopBackend> backend;
  std::string error;

  explicit Fixture(int msaa, int extraRubbish) {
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
    engine::Resources::SetRoot(TIDY_BENCH_ASSETS);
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
    backend->Render();  // compiles shaders and makes targets outside the timing
  }
};

void Frame(benchmark::State& state, int msaa, int extra) {
  Fixture f(msaa, extra);
  if (!f.backend) {
    state.SkipWithError(("no GL context: " + f.error).c_str());
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    f.backend->Render();
    // Reading one pixel waits for the GPU (or software rasteriser) to finish the frame.
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    f.backend->ReadPixels(px, w, h);
    cpu += engine::RenderStats::Last().cpuMilliseconds;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = cpu / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_ms"] = engine::RenderStats::Last().frameMilliseconds;
  state.counters["draw_calls"] = engine::RenderStats::Last().drawCalls;
  state.counters["instances"] = engine::RenderStats::Last().instances;
  state.SetLabel(f.backend->RendererName());
  // To look at what was timed: TIDY_RENDER_SHOTS=/some/folder
  if (const char* dir = std::getenv("TIDY_RENDER_SHOTS")) {
    f.backend->SaveScreenshot(std::string(dir) + "/render_" + std::to_string(extra) + "_pieces_msaa" +
                              std::to_string(msaa) + ".png");
  }
}

void BM_TestScene(benchmark::State& s) { Frame(s, static_cast<int>(s.range(0)), 0); }
void BM_TestSceneWith300Pieces(benchmark::State& s) { Frame(s, static_cast<int>(s.range(0)), 300); }

BENCHMARK(BM_TestScene)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TestSceneWith300Pieces)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
