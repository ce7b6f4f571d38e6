/*
 * Draws canvases as textured, blended triangles. DrawCamera and DrawOverlay sort the root canvases
 * by render mode, gather each group into the shared `list_` and pass it to Draw, which brings the
 * atlas texture up to date, writes the vertices into the stream and issues one draw call per
 * batch. Init comes first and needs a stream whose buffer already exists, because the vertex array
 * records that buffer's name. BeginFrame runs before the cameras, since the layout it brings up to
 * date is what they all draw.
 */
#include "platform/render/UiPass.h"
#include "platform/render/CullingMask.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/ui/UiAtlas.h"

namespace engine::render {

namespace {

// The locations 0, 1 and 2 must match the attribute pointers set in Init. There is no version line
// here; gl.h keeps that in its shader prologue, as it differs between desktop and browser.
constexpr const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The cut at 0.002 is about half a step of an 8-bit channel (1/255 is 0.0039), so only fragments
// with no visible share are dropped.
constexpr const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

// Both names are still 0 if Init never ran or failed. The vertex buffer belongs to the stream and
// is not deleted here.
UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool UiPass::Init(StreamBuffer& stream) {
  if (!program_.Build("ui", kVertex, kFragment)) return false;
  stream_ = &stream;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // The attribute pointers capture the buffer bound at this moment. The stream keeps the same
  // buffer name when it takes new storage, so the vertex array need not be set up again.
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer());
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // The texture has a single level; the default minifying filter expects mipmaps and would leave
  // it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const auto& atlas = ui::UiAtlas::Instance();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ui::UiAtlas::kSize, ui::UiAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  uploaded_ = atlas.version();
  int begin, end;
  // The whole atlas has just been sent, so the pending row range is taken and ignored.
  ui::UiAtlas::Instance().TakeDirty(begin, end);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Every camera of the frame sees the same layout.
void UiPass::BeginFrame() { Canvas::ForceUpdateCanvases(); }

// Compares version numbers first, so a draw with an unchanged atlas costs no upload. The range
// runs from `begin` up to but not including `end`, in full-width rows.
void UiPass::UploadAtlas() {
  auto& atlas = ui::UiAtlas::Instance();
  if (uploaded_ == atlas.version()) return;
  int begin, end;
  atlas.TakeDirty(begin, end);
  uploaded_ = atlas.version();
  if (end <= begin) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only the rows that changed: new glyphs arrive a few at a time.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, ui::UiAtlas::kSize, end - begin, GL_RGBA, GL_UNSIGNED_BYTE,
                  atlas.pixels().data() + static_cast<std::size_t>(begin) * ui::UiAtlas::kSize * 4);
  glBindTexture(GL_TEXTURE_2D, 0);
}

int UiPass::Draw(const ui::UiDrawList& list, const glm::mat4& viewProj) {
  if (list.vertices.empty() || !program_.valid()) return 0;
  // The list is complete by now, so glyphs added to the atlas while it was filled reach the
  // texture before they are drawn.
  UploadAtlas();
  // At a whole number of vertices into the stream, so each batch's first vertex is shifted by as many.
  const auto base = static_cast<GLint>(
      stream_->Write(list.vertices.data(), list.vertices.size() * sizeof(UiVertex), sizeof(UiVertex)) /
      sizeof(UiVertex));
  glBindVertexArray(vao_);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up in the target: 0.5 over 0.5 gives
  // 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Translucent quads write no depth, so they cannot hide what is drawn after them; whether they
  // are tested against it is the caller's choice.
  glDepthMask(GL_FALSE);
  // Clip rectangles are pixels of the rendering resolution; the viewport may be the larger window.
  GLint viewport[4] = {0, 0, Screen::width(), Screen::height()};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float kx = static_cast<float>(viewport[2]) / static_cast<float>(std::max(1, Screen::width()));
  const float ky = static_cast<float>(viewport[3]) / static_cast<float>(std::max(1, Screen::height()));
  int calls = 0;
  for (const ui::UiBatch& b : list.batches) {
    const unsigned texture = b.texture ? b.texture->nativeTexture() : atlas_;
    if (!texture) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outwards so that no partly covered pixel is lost. With a screen 1280 wide and a
      // viewport of 1920, kx is 1.5, and a clip from 101 to 201 becomes 151 to 302.
      const int x0 = viewport[0] + static_cast<int>(std::floor(b.clip.xMin() * kx));
      const int y0 = viewport[1] + static_cast<int>(std::floor(b.clip.yMin() * ky));
      const int x1 = viewport[0] + static_cast<int>(std::ceil(b.clip.xMax() * kx));
      const int y1 = viewport[1] + static_cast<int>(std::ceil(b.clip.yMax() * ky));
      // GL rejects a negative size and would keep the previous rectangle; zero clips everything
      // away.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, base + b.first, b.count);
    ++calls;
  }
  // A scissor left on would also limit later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return calls;
}

int UiPass::DrawCamera(const Camera& camera, const glm::mat4& viewProj) {
  int calls = 0;
  // World canvases stand among the scene's objects: hidden behind what is nearer.
  Canvas::RootCanvases(roots_);
  list_.Clear();
  for (Canvas* c : roots_)
    if (c->renderMode == RenderMode::WorldSpace && InMask(camera.cullingMask, c->node()->layer()))
      ui::AppendCanvas(*c, list_);
  glEnable(GL_DEPTH_TEST);
  calls += Draw(list_, viewProj);
  // Camera canvases lie over everything this camera drew.
  list_.Clear();
  for (Canvas* c : roots_)
    if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera == &camera) ui::AppendCanvas(*c, list_);
  // The depth test is off for this group only and is on again when the method returns.
  glDisable(GL_DEPTH_TEST);
  calls += Draw(list_, viewProj);
  glEnable(GL_DEPTH_TEST);
  return calls;
}

// Also takes camera canvases that have no camera assigned, as DrawCamera matches them to none.
// With nothing to draw it returns before touching the viewport.
int UiPass::DrawOverlay(int windowWidth, int windowHeight) {
  Canvas::RootCanvases(roots_);
  list_.Clear();
  for (Canvas* c : roots_)
    if (c->renderMode == RenderMode::ScreenSpaceOverlay ||
        (c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera))
      ui::AppendCanvas(*c, list_);
  if (list_.vertices.empty()) return 0;
  // Canvas positions are pixels of the rendering resolution; the window may be larger.
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  // The origin is at the bottom left with y upwards, as glScissor counts. For a 1280 by 720
  // screen, (640, 360) lands in the middle of the window whatever its size.
  const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f,
                                    static_cast<float>(Screen::height()), -10000.0f, 10000.0f);
  const int calls = Draw(list_, proj);
  glEnable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace engine::render
