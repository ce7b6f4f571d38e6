#pragma once
// Draws the UI's canvases (platform/ui.h) for the GL renderer: world and camera canvases after a
// camera's scene, overlay canvases over the finished picture. Owns the UI atlas's GPU copy. GL
// context current for every call, the destructor included.
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "platform/camera.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamBuffer.h"
#include "platform/ui/UiDrawList.h"

namespace engine::render {

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // False (with the log's line) when the program does not build; the UI then draws nothing. The
  // vertices go into the renderer's stream, which outlives this pass.
  bool Init(StreamBuffer& stream);
  // Lays the canvases out once for the frame, before any camera draws.
  void BeginFrame();
  // Draw calls made. The camera's target is bound.
  int DrawCamera(const Camera& camera, const glm::mat4& viewProj);
  // Over the window, after the picture was scaled to it.
  int DrawOverlay(int windowWidth, int windowHeight);

 private:
  void UploadAtlas();
  int Draw(const ui::UiDrawList& list, const glm::mat4& viewProj);

  ShaderProgram program_;
  StreamBuffer* stream_ = nullptr;
  unsigned vao_ = 0, atlas_ = 0;
  std::uint64_t uploaded_ = 0;
  // Refilled every draw; kept for their storage.
  ui::UiDrawList list_;
  std::vector<Canvas*> roots_;
};

}  // namespace engine::render
