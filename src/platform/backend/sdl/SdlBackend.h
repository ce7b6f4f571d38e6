/*
 * Declares the desktop backend that ties a Scene to an SDL window, an OpenGL context and a
 * GlRenderer. Construction and Open are separate steps, so a window that cannot be opened is
 * reported as false plus a reason; the handles start out null.
 */
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/desktop.h"
#include "platform/render/GlRenderer.h"

namespace engine {

class SdlBackend final : public DesktopBackend {
 public:
  SdlBackend(Scene& scene, const DesktopOptions& options);
  ~SdlBackend() override;
  // Opens the window and the context; false with a one-line reason.
  bool Open(std::string* error);

  double NextFrameDelta() override;
  bool PumpEvents() override;
  void Render() override;
  bool IsHeadless() const override { return false; }

  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  bool SaveScreenshot(const std::string& path) override;
  std::string RendererName() const override;
  bool ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) override;
  void SetWindowSize(int width, int height) override;
  void SetMsaaSamples(int samples) override;
  int MsaaSamples() const override;

 private:
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void SetPaused(bool paused);
  void RefreshSize();

  // Held by reference, so the Scene must outlive the backend; the options below are a copy, which
  // later changes to the caller's object do not reach.
  Scene& scene_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<render::GlRenderer> renderer_;
  bool videoStarted_ = false;
  bool paused_ = false;
  bool quit_ = false;
  int framesRendered_ = 0;
  std::uint64_t lastCounter_ = 0;
  std::uint64_t firstFrameCounter_ = 0;
};

}  // namespace engine
