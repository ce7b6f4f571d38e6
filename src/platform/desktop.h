#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, its events and the renderer.
//
// Without a display (no DISPLAY / WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) it uses SDL's
// offscreen driver (EGL), so screenshots work on build machines; `xvfb-run` is the fallback where
// that driver is missing.
//
// Each frame: PumpEvents feeds input.h, keeps Screen's window size, turns minimise/hide and restore
// into Scene::BroadcastApplicationPause(true/false), and answers false once the window is closed (or
// a screenshot has been written). Render draws every camera (render.h) and presents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop.h"
#include "platform/scene.h"

namespace engine {

struct DesktopOptions {
  int width = 450;   // window size in screen points; portrait, the reference's aspect
  int height = 800;
  std::string title = "Tidy Town";
  // After `frames` rendered frames, write the picture to this PNG and end (see PumpEvents).
  std::string screenshotPath;
  int frames = 0;
  // Fixed seconds per frame instead of the wall clock (0: the wall clock). Screenshots default to 1/60
  // so the same command draws the same picture.
  double fixedDelta = 0;
  int msaaSamples = 4;  // 0 turns anti-aliasing off
  // Anti-aliasing stops for good when frames are slow with it (below about 57 per second); off for
  // screenshots, so the same command draws the same picture.
  bool adaptiveMsaa = true;
  bool vsync = true;    // ignored offscreen
  bool hidden = false;  // no visible window (tests, benchmarks)
};

class DesktopBackend : public Backend {
 public:
  // The picture last drawn (RGBA, top row first) at window size.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
  // Writes the picture last drawn as PNG; false with an error line on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // GL renderer and version, for logs and benchmarks.
  virtual std::string RendererName() const = 0;
  // A render texture's pixels (RGBA, top row first), when a camera has drawn into it.
  virtual bool ReadRenderTexture(const class RenderTexture& texture, std::vector<std::uint8_t>& rgba) = 0;
  // Resizes the window (tests: a fixed size regardless of the desktop).
  virtual void SetWindowSize(int width, int height) = 0;
  // Multisampling of the screen from the next frame on (0 turns it off), as the slow-frame rule
  // drops it in play; held to what the driver offers.
  virtual void SetMsaaSamples(int samples) = 0;
  // The samples the screen is drawn with now (0: none).
  virtual int MsaaSamples() const = 0;
};

// nullptr, with a one-line reason in *error, when no window or GL 3.3 context can be made.
std::unique_ptr<DesktopBackend> CreateDesktopBackend(Scene& scene, const DesktopOptions& options, std::string* error);

}  // namespace engine
