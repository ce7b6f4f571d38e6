// The town drawn for a phone: a 390 x 844 screen at three pixels per point (1170 x 2532 pixels), with
// the render's pixel ratio capped at 1 and at 2 (a browser's default), and uncapped. What the
// Sharpness setting trades: frame time against the pixels drawn. Drawn into a hidden window on this
// machine's GL (llvmpipe here), at the headless step so the timing is the frame's work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "boot/GameApp.h"
#include "platform/camera.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "support/fresh_game.h"

namespace {

void BM_PhoneFrameAtPixelRatioCap(benchmark::State& state) {
  bench::FreshGame fresh("render_scale");
  engine::HeadlessBackend backend;
  K537_Game::GameApp game(fresh.options, &backend);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::DesktopOptions o;
  o.width = 1170;
  o.height = 2532;
  o.hidden = true;
  o.vsync = false;
  o.adaptiveMsaa = false;
  std::string error;
  std::unique_ptr<engine::DesktopBackend> window = engine::CreateDesktopBackend(game.scene(), o, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  window->SetWindowSize(1170, 2532);
  game.loop().SetBackend(window.get());
  const double dt = backend.fixedDelta();
  for (int i = 0; i < 12; ++i) game.loop().Step(dt);  // in play; the settings applied their own cap
  engine::Screen::SetDevicePixelRatio(3);
  engine::Screen::SetPixelRatioCap(static_cast<float>(state.range(0)));
  for (int i = 0; i < 60; ++i) game.loop().Step(dt);
  for (auto _ : state) game.loop().Step(dt);
  state.counters["pixels"] = static_cast<double>(engine::Screen::width()) * engine::Screen::height();
  state.SetLabel(std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()));
  game.loop().SetBackend(&backend);
  engine::Screen::SetPixelRatioCap(0);
  engine::Screen::SetDevicePixelRatio(1);
}

}  // namespace

// 0: uncapped (every pixel of the screen).
BENCHMARK(BM_PhoneFrameAtPixelRatioCap)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
