/*
 * Draws a frame with OpenGL: Render gathers the scene's meshes into lists once, fills one shadow
 * map, draws the cameras in depth order into the screen target or their textures, then presents
 * the screen target to the window and lets the UI and overlay hooks draw on top. DrawMeshes
 * filters those lists for one pass, writes the surviving instances to the shared stream buffer and
 * issues one instanced draw per mesh. Init must succeed before Render does anything. GL bindings
 * and blend, cull and depth settings carry over from one pass to the next, so a change in one pass
 * can reach those after it.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/effects.h"
#include "platform/log.h"
#include "platform/render/CullingMask.h"
#include "platform/render/MeshData.h"
#include "platform/render/Shaders.h"

namespace engine::render {
namespace {

// Matches the number of PrimitiveType values, which index meshes_, shapeRadius_ and items_; a new
// shape needs this raised too.
constexpr int kShapes = 6;

glm::vec3 Rgb(const glm::vec4& c) { return {c.r, c.g, c.b}; }

// Where the main camera looks: its forward ray on the ground plane, or a point ahead of it.
glm::vec3 FocusPoint(const Camera& camera, float fallbackDistance) {
  const glm::vec3 eye = camera.node()->position();
  const glm::vec3 f = camera.node()->forward();
  // A ray close to level would meet the ground far away or not at all, so only a clear downward
  // tilt uses the ground at y = 0. With the eye at height 10, f.y = -0.5 and a fallback of 15, t =
  // 20 is under the limit of 60 and the focus lies 20 along the ray. A negative t means the eye is
  // below the ground.
  if (f.y < -0.05f) {
    const float t = -eye.y / f.y;
    if (t > 0.0f && t < fallbackDistance * 4.0f) return eye + f * t;
  }
  return eye + f * fallbackDistance;
}

}  // namespace

// The GL context must still be current here. The UI pass goes first because it was initialised
// with stream_, a member that outlives this body.
GlRenderer::~GlRenderer() {
  ui_.reset();
  if (!ready_) return;
  for (auto& levels : meshes_)
    for (auto& m : levels) FreeMesh(m);
  for (auto& [key, entry] : geometryMeshes_) FreeMesh(entry.gpu);
  FreeTarget(screen_);
  FreeTarget(screenResolved_);
  for (auto& [key, t] : textures_) FreeTarget(t.target);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &spriteVao_);
}

std::string GlRenderer::RendererName() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "unknown renderer") + " (OpenGL " + (v ? v : "?") + ")";
}

// A zero vao marks an empty slot, such as an unused detail level. The reset at the end returns the
// slot to that state, so a second call does nothing.
void GlRenderer::FreeMesh(GpuMesh& m) {
  if (!m.vao) return;
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GpuMesh{};
}

// Uploads a run-time mesh at its first use and returns the cached copy afterwards. The key is a
// bare address, which a new geometry can take over once the old one is destroyed; comparing the
// locked owner catches that, and the stale buffers are freed before the slot is filled again.
GlRenderer::GpuMesh& GlRenderer::GeometryMesh(const std::shared_ptr<const MeshGeometry>& geometry) {
  auto it = geometryMeshes_.find(geometry.get());
  if (it != geometryMeshes_.end() && it->second.owner.lock() == geometry) return it->second.gpu;
  if (it != geometryMeshes_.end()) FreeMesh(it->second.gpu);
  MeshData data;
  data.vertices.reserve(geometry->vertices.size());
  for (std::size_t i = 0; i < geometry->vertices.size(); ++i) {
    // A vertex without a normal gets one pointing up, so a short list of normals is not read past
    // its end.
    const glm::vec3 n = i < geometry->normals.size() ? geometry->normals[i] : glm::vec3(0, 1, 0);
    data.vertices.push_back({geometry->vertices[i], n});
  }
  // An index past the vertices would read outside the buffer on the GPU: such a triangle is dropped.
  const auto count = static_cast<std::uint32_t>(data.vertices.size());
  // One or two leftover indices at the end are ignored: 7 indices give two triangles.
  for (std::size_t t = 0; t + 2 < geometry->triangles.size(); t += 3) {
    const std::uint32_t a = geometry->triangles[t], b = geometry->triangles[t + 1], c = geometry->triangles[t + 2];
    if (a < count && b < count && c < count) data.indices.insert(data.indices.end(), {a, b, c});
  }
  GeometryEntry& entry = geometryMeshes_[geometry.get()];
  entry.owner = geometry;
  MakeMesh(entry.gpu, data);
  return entry.gpu;
}

// Gather runs this before it takes any mesh pointer for the frame, as erasing an entry would leave
// such a pointer dangling.
void GlRenderer::PruneGeometryMeshes() {
  for (auto it = geometryMeshes_.begin(); it != geometryMeshes_.end();) {
    if (it->second.owner.expired()) {
      FreeMesh(it->second.gpu);
      it = geometryMeshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Records the vertex layout in a vertex array object. Locations 0 and 1 read the mesh's own
// buffer; the instance locations advance once per instance (divisor 1). The index buffer must be
// bound while the vertex array is, because that binding is part of it.
void GlRenderer::MakeMesh(GpuMesh& m, const MeshData& data) {
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(Vertex), data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t), data.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.indices.size());
  // The instance attributes are pointed into the frame's stream at each draw.
  for (int location = kInstanceFirst; location <= kInstanceLast; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  // Unbound so that a later index buffer binding cannot alter this mesh.
  glBindVertexArray(0);
}

// base is a byte offset into the stream buffer. OpenGL 3.3 has no draw call that takes a first
// instance, so the instance attributes are pointed at base anew each time. A pointer call records
// whichever buffer is bound to GL_ARRAY_BUFFER, so the stream has to be bound before. Matrices
// take one location per column: 2 to 5 for the model, 8 to 10 for the normal matrix.
void GlRenderer::DrawInstanced(const GpuMesh& mesh, std::size_t base, int count) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, stream_.buffer());
  auto at = [base](std::size_t field) { return reinterpret_cast<void*>(base + field); };
  for (int col = 0; col < 4; ++col)
    glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, model) + sizeof(glm::vec4) * col));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, flags)));
  for (int col = 0; col < 3; ++col)
    glVertexAttribPointer(8 + col, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, normal) + sizeof(glm::vec3) * col));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
  ++drawCalls_;
  instancesDrawn_ += count;
}

// Builds a variant the first time its feature bits are asked for and keeps it. A failed variant
// stays invalid and is not tried again, which spares a failing compile in every frame. Features
// are defined as 1 or 0: kShadows | kFog gives SHADOWS 1, PROJECTOR 0, FOG 1 and REPLACEMENT 0.
ShaderProgram& GlRenderer::MeshProgram(int features) {
  ShaderProgram& program = meshVariants_[features & (kMeshVariants - 1)];
  if (program.valid() || meshVariantTried_[features & (kMeshVariants - 1)]) return program;
  meshVariantTried_[features & (kMeshVariants - 1)] = true;
  std::string defines;
  for (const auto& [bit, name] : {std::pair{kShadows, "SHADOWS"}, std::pair{kProjector, "PROJECTOR"},
                                  std::pair{kFog, "FOG"}, std::pair{kReplacement, "REPLACEMENT"}})
    defines += std::string("#define ") + name + ((features & bit) ? " 1\n" : " 0\n");
  auto withDefines = [&](const char* source) { return defines + source; };
  program.Build("mesh " + std::to_string(features), withDefines(shaders::kMeshVertex).c_str(),
                withDefines(shaders::kMeshFragment).c_str());
  return program;
}

// Returns false before ready_ is set when the GL version or a required shader falls short. A
// failed shadow framebuffer or UI pass is not fatal: the first switches shadows off through a map
// size of 0, the second leaves ui_ null, which the frame code tests.
bool GlRenderer::Init(const GlRendererOptions& options, std::string* error) {
  options_ = options;
  // A pass's lists at a town's size from the start: they would otherwise grow, a heap call at a time,
  // whenever a frame drew more than any before (a crowd of rubbish in the shadow pass).
  passInstances_.reserve(4096);
  passDraws_.reserve(256);
  for (auto& level : scratch_) level.reserve(1024);
  // The version is ten times the major number plus the minor, so 32 is reported as 3.2.
  if (GlVersion() < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(GlVersion() / 10) + "." +
                        std::to_string(GlVersion() % 10);
    return false;
  }
  // The fullest variant proves the driver takes the source; the rest build when first needed.
  if (!MeshProgram(kShadows | kProjector | kFog).valid() || !MeshProgram(kReplacement).valid() ||
      !shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
      !sprite_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment) || !PresentProgram(0).valid()) {
    if (error) *error = "the renderer's shaders do not build on this driver (see the log)";
    return false;
  }

  for (int s = 0; s < kShapes; ++s) {
    for (int level = 0; level < kDetailLevels; ++level) {
      const MeshData data = BuildPrimitive(static_cast<PrimitiveType>(s), level);
      // A shape with no segments gets a single level. Its higher levels keep a zero vao, and
      // DrawMeshes looks at level 1 to know that it must stay on level 0.
      if (level > 0 && data.segments == 0) break;
      if (level == 0) shapeRadius_[s] = data.radius;
      MakeMesh(meshes_[s][level], data);
    }
  }

  // The core profile needs a vertex array bound for any draw, even for the full-screen triangles,
  // which read no attributes.
  glGenVertexArrays(1, &emptyVao_);
  stream_.Init();
  // The sprite attributes are aimed once at the start of the stream's buffer, so stream_.Init()
  // has to come first.
  glGenVertexArrays(1, &spriteVao_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_.buffer());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glBindVertexArray(0);

  // Shadow map: a depth texture compared in the sampler, so one read gives a filtered answer. Its
  // 16 bits step 6 mm over the light's 400-unit depth range, well inside the bias, at half the
  // memory a software rasteriser clears and writes every frame.
  const int size = std::max(256, options_.shadowMapSize);
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // With no colour attachment, colour drawing and reading must be switched off, or a 3.3 driver
  // may call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!shadowOk) log::Warning("GlRenderer: the shadow map framebuffer is incomplete on this driver; drawing without shadows");
  options_.shadowMapSize = shadowOk ? size : 0;

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // samples_ is 0 for no anti-aliasing and at least 2 otherwise; a single sample counts as none.
  samples_ = std::clamp(options_.msaaSamples, 0, static_cast<int>(maxSamples));
  if (samples_ == 1) samples_ = 0;
  ready_ = true;
  ui_ = std::make_unique<UiPass>();
  if (!ui_->Init(stream_)) ui_.reset();
  return true;
}

// Builds a framebuffer in one of three forms. Without samples, the colour is a texture or a
// renderbuffer. With samples, it is a multisampled texture where asked for and supported, or else
// a multisampled renderbuffer, with a plain texture beside it for the resolved picture when a
// texture is wanted. Anything already in t is freed first and a failure leaves t empty.
// Framebuffer 0 is bound at the end, so callers bind what they need afterwards.
bool GlRenderer::MakeTarget(Target& t, int width, int height, int samples, bool textureColor, int depthBits,
                            bool linear, bool clamp, bool multisampleTexture) {
  FreeTarget(t);
  t.width = width;
  t.height = height;
  t.samples = samples > 1 ? samples : 0;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  // More than 16 bits means 24-bit depth packed with a stencil, which needs the combined
  // attachment point.
  const GLenum depthFormat = depthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
  const GLenum depthAttach = depthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  auto sampled = [&](unsigned& tex) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  };
  if (t.samples) {
    if (multisampleTexture && textureColor && kMultisampleTextures) {
      glGenTextures(1, &t.color);
      glBindTexture(kTextureMultisample, t.color);
      MultisampleTextureStorage(t.samples, width, height);
      glBindTexture(kTextureMultisample, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kTextureMultisample, t.color, 0);
      t.colorIsTexture = true;
    } else {
      glGenRenderbuffers(1, &t.color);
      glBindRenderbuffer(GL_RENDERBUFFER, t.color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    // Depth takes the same sample count as the colour, or the framebuffer would be incomplete.
    if (depthBits > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, depthFormat, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, t.depth);
    }
  } else {
    if (textureColor) {
      sampled(t.color);
      t.colorIsTexture = true;
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
      glGenRenderbuffers(1, &t.color);
      glBindRenderbuffer(GL_RENDERBUFFER, t.color);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (depthBits > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, t.depth);
    }
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A shader cannot sample a renderbuffer, so a second framebuffer with a plain texture of the
  // same size receives the picture. The resolve itself happens in DrawCamera or Present.
  if (ok && t.samples && textureColor && !t.colorIsTexture) {
    glGenFramebuffers(1, &t.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    sampled(t.resolveColor);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveColor, 0);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) FreeTarget(t);
  return ok;
}

// Textures and renderbuffers have separate names, so colorIsTexture has to pick the matching
// delete call. Resetting t makes a second call do nothing.
void GlRenderer::FreeTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
  if (t.color) {
    if (t.colorIsTexture) glDeleteTextures(1, &t.color);
    else glDeleteRenderbuffers(1, &t.color);
  }
  if (t.resolveColor) glDeleteTextures(1, &t.resolveColor);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

void GlRenderer::SetMsaaSamples(int samples) {
  GLint maxSamples = 0;
  if (ready_) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (samples == 1) samples = 0;
  if (samples == samples_) return;
  samples_ = samples;
  // A width of 0 matches no frame size, since Render asks for at least 1; its size check then
  // rebuilds the target and frees the old GL objects.
  screen_.width = 0;  // remade at the next frame
}

// Finds or makes the GPU side of a camera's texture; null when it cannot be made. The key is the
// texture's address, which a new texture may reuse, so an entry with an expired owner is dropped.
// Depth bits and anti-aliasing are stored as asked for, not as granted: comparing against raised
// or capped values would rebuild the target in every frame.
GlRenderer::Target* GlRenderer::TargetFor(Camera& camera) {
  RenderTexture* rt = camera.targetTexture.get();
  auto it = textures_.find(rt);
  const int aa = std::max(1, rt->antiAliasing);
  if (it != textures_.end() && (it->second.owner.expired() || it->second.target.width != rt->width ||
                                it->second.target.height != rt->height || it->second.depthBits != rt->depthBits ||
                                it->second.antiAliasing != aa)) {
    FreeTarget(it->second.target);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    TextureTarget t;
    t.owner = camera.targetTexture;
    t.depthBits = rt->depthBits;
    t.antiAliasing = aa;
    const bool linear = rt->filterMode == FilterMode::Bilinear, clamp = rt->wrapMode == WrapMode::Clamp;
    // Depth is needed to draw 3D even when a texture asks for none (the shadow texture asks for none).
    const int depth = std::max(16, rt->depthBits);
    // The samples are the smaller of the texture's wish and the renderer's own setting: 4 asked
    // for with samples_ at 0 gives min(4, 1) = 1, no anti-aliasing, while samples_ at 8 leaves 4.
    // If that fails, a second try goes without samples.
    if (!MakeTarget(t.target, rt->width, rt->height, std::min(aa, std::max(samples_, 1)), true, depth, linear, clamp) &&
        !MakeTarget(t.target, rt->width, rt->height, 0, true, depth, linear, clamp)) {
      log::Warning("GlRenderer: cannot make the render texture '" + rt->name + "' (" + std::to_string(rt->width) +
                   " x " + std::to_string(rt->height) + "); its camera draws nothing");
      return nullptr;
    }
    it = textures_.emplace(rt, std::move(t)).first;
    // A remake brings a new GL name, so the texture is told again, for the UI and the projector to
    // sample.
    rt->SetNativeTexture(it->second.target.texture());
  }
  return &it->second.target;
}

// Turns the scene into this frame's draw lists, which the shadow pass and the cameras share.
// Matrices, flags and bounding spheres are worked out once; visibility is left to DrawMeshes
// because it differs per view. Primitives are listed by shape, run-time meshes in one list sorted
// by mesh.
void GlRenderer::Gather() {
  for (auto& list : items_) list.clear();
  geometryItems_.clear();
  geometryGroups_.clear();
  PruneGeometryMeshes();
  // One projector at a time: the first whose picture has been drawn (the shadow texture, drawn by
  // its camera earlier in the frame, exists from the second frame on).
  projector_ = nullptr;
  for (Projector* p : Projector::All()) {
    if (p->node()->activeInHierarchy() && p->texture && p->texture->nativeTexture()) {
      projector_ = p;
      break;
    }
  }
  for (MeshRenderer* r : MeshRenderer::All()) {
    const Node* n = r->node();
    if (!n->activeInHierarchy()) continue;
    const int shape = static_cast<int>(r->mesh);
    // The shape is checked only where it will index the lists; a renderer with its own geometry is
    // drawn whatever its mesh value.
    if (!r->geometry && (shape < 0 || shape >= kShapes)) continue;
    const glm::mat4& m = n->localToWorldMatrix();
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: for
    // scale (2, 1, 1) their x is multiplied by 0.5, not by 2.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // The unit shape's own bounds (the cylinder's rim reaches past 1), scaled by the longest axis;
    // the round outline has radius one half in every shape's unit size.
    const float longest =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    // The flags are, in order, flat shading, receiving shadows and taking the projector's picture.
    // The bounding radius starts at 0 and is set further down, separately for geometry and for
    // primitives.
    Item item{{m, r->color,
               glm::vec4(r->shading == Shading::Flat ? 1.0f : 0.0f, r->receiveShadows ? 1.0f : 0.0f,
                         projector_ && projector_->DrawsOn(n->layer()) ? 1.0f : 0.0f, 0),
               {nm[0], nm[1], nm[2]}},
              glm::vec3(m[3]), 0.0f, 0.5f * longest, n->layer(), r->castShadows, r->seeThrough};
    if (r->geometry) {
      if (r->geometry->triangles.empty()) continue;
      // A run-time mesh need not be centred on its node, so the sphere sits at the middle of its
      // box. Corners (-1, 0, -1) and (1, 2, 1) with a longest axis of 2 give the local centre (0,
      // 1, 0) and a radius of 0.5 * 3.46 * 2 = 3.46.
      const glm::vec3 lo = r->geometry->boundsMin(), hi = r->geometry->boundsMax();
      item.centre = glm::vec3(m * glm::vec4(0.5f * (lo + hi), 1.0f));
      item.radius = 0.5f * glm::length(hi - lo) * longest;
      GpuMesh* mesh = &GeometryMesh(r->geometry);
      // Groups are numbered as their meshes first appear, so the drawing order does not depend on
      // addresses. The pointers lead into geometryMeshes_, so that map must be of a kind whose
      // elements stay put as it grows.
      const auto group = std::find(geometryGroups_.begin(), geometryGroups_.end(), mesh) - geometryGroups_.begin();
      if (group == static_cast<std::ptrdiff_t>(geometryGroups_.size())) geometryGroups_.push_back(mesh);
      geometryItems_.push_back({item, mesh, static_cast<int>(group), static_cast<int>(geometryItems_.size())});
      continue;
    }
    item.radius = shapeRadius_[shape] * longest;
    items_[shape].push_back(item);
  }
  // std::sort does not keep equal elements in sequence, so order breaks the ties. Instances of one
  // mesh end up side by side, which DrawMeshes needs to draw them in one call.
  std::sort(geometryItems_.begin(), geometryItems_.end(), [](const GeometryItem& a, const GeometryItem& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
}

// Draws the gathered meshes that one view can see, for one pass. It culls, picks detail levels and
// lays the instances of a mesh side by side in passInstances_, noting each run in passDraws_,
// before it uploads and draws. The caller sets the framebuffer, program, depth and blend state
// beforehand.
void GlRenderer::DrawMeshes(int cullingMask, MeshPass pass, const glm::mat4& viewProj,
                            const PixelScale& scale) {
  const auto start = std::chrono::steady_clock::now();
  // The six clip planes of the view, normalised so a sphere test is one dot product per plane.
  glm::vec4 planes[6];
  // A point is inside when x, y and z lie between -w and w, so each plane is the last row of
  // viewProj plus or minus another row; transposing makes the rows reachable as columns. The
  // planes face inwards.
  const glm::mat4 t = glm::transpose(viewProj);
  for (int i = 0; i < 3; ++i) {
    planes[i * 2] = t[3] + t[i];
    planes[i * 2 + 1] = t[3] - t[i];
  }
  // After the division a plane gives a distance comparable with the radius. A centre 2 units
  // outside stays with radius 3 (-2 is not below -3) and goes with radius 1. The floor avoids
  // dividing by zero.
  for (auto& p : planes) p /= std::max(1e-12f, glm::length(glm::vec3(p)));
  auto drawn = [&](const Item& it) {
    if (!InMask(cullingMask, it.layer)) return false;
    if (pass == MeshPass::Casters && !it.castShadows) return false;
    if (pass == MeshPass::SeeThrough && !it.seeThrough) return false;
    if (pass == MeshPass::AllButSeeThrough && it.seeThrough) return false;
    // A fully transparent mesh is skipped in the colour passes but not in the shadow map, so it
    // can cast a shadow without being seen.
    if (pass != MeshPass::Silhouettes && pass != MeshPass::Casters && it.instance.color.a <= 0.0f) return false;
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), it.centre) + p.w < -it.radius) return false;
    return true;
  };
  // The whole pass's instances go to the driver in one write: each write of a buffer is a heap
  // call in a software driver, and a few large copies cost any driver less than many small ones.
  passInstances_.clear();
  passDraws_.clear();
  // first is where the mesh's run began. A mesh without indices has its run cut off again, so that
  // no unused instances are uploaded.
  auto addDraw = [&](const GpuMesh& mesh, std::size_t first) {
    if (passInstances_.size() > first && mesh.indexCount > 0)
      passDraws_.push_back({&mesh, first, static_cast<int>(passInstances_.size() - first)});
    else
      passInstances_.resize(first);
  };
  for (int s = 0; s < kShapes; ++s) {
    const auto shape = static_cast<PrimitiveType>(s);
    for (auto& list : scratch_) list.clear();
    for (const Item& it : items_[s]) {
      if (!drawn(it)) continue;
      // Estimates the round outline's radius in pixels. Radius 0.5 at 935 pixels per unit, 10
      // units from the bounds, gives 0.5 * 935 / 10, about 47. With the eye inside the bounds the
      // divisor stops at 0.001 and the size becomes huge.
      float pixels = it.roundRadius * scale.pixelsPerUnit;
      // Distance to the nearest point of the bounds: a long shape close by keeps its finest level.
      if (scale.perspective) pixels /= std::max(1e-3f, glm::distance(scale.eye, it.centre) - it.radius);
      const int level = meshes_[s][1].vao ? DetailForSize(shape, pixels) : 0;
      scratch_[level].push_back(it.instance);
    }
    for (int level = 0; level < kDetailLevels; ++level) {
      const std::size_t first = passInstances_.size();
      passInstances_.insert(passInstances_.end(), scratch_[level].begin(), scratch_[level].end());
      addDraw(meshes_[s][level], first);
    }
  }
  for (std::size_t i = 0; i < geometryItems_.size();) {
    const GpuMesh* mesh = geometryItems_[i].mesh;
    const std::size_t first = passInstances_.size();
    // Relies on Gather's sorting: the run ends at the first item with another mesh, and i also
    // moves past items that are not drawn.
    for (; i < geometryItems_.size() && geometryItems_[i].mesh == mesh; ++i)
      if (drawn(geometryItems_[i].item)) passInstances_.push_back(geometryItems_[i].item.instance);
    addDraw(*mesh, first);
  }
  // The clock stops before the upload and the draws, which keeps the driver's work out of
  // cpuMilliseconds.
  ownSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (passDraws_.empty()) return;
  // The runs hold positions in passInstances_. Write returns the byte offset where the array
  // landed, so a run starts at base + first * sizeof(Instance).
  const std::size_t base =
      stream_.Write(passInstances_.data(), passInstances_.size() * sizeof(Instance), sizeof(Instance));
  for (const PassDraw& d : passDraws_) DrawInstanced(*d.mesh, base + d.first * sizeof(Instance), d.count);
  glBindVertexArray(0);
}

// Renders the depth of the casters around the main camera's focus into a square map and keeps the
// matrix that DrawCamera needs to look it up. shadowsOn_ is cleared first, so after an early
// return the frame's cameras draw without shadows.
void GlRenderer::DrawShadowMap(const Camera* focusCamera) {
  Light* light = Light::main();
  shadowsOn_ = false;
  if (!light || !light->shadows || !focusCamera || options_.shadowMapSize == 0) return;
  // Half the side of the covered square: a shadowDistance of 30 gives 15, and on a map of 2048 a
  // texel then measures 30 / 2048, about 0.015 units.
  const float half = std::max(1.0f, light->shadowDistance * 0.5f);
  const glm::vec3 dir = glm::normalize(light->direction());
  // The up vector must not be parallel to the direction, or the view matrix degenerates; a nearly
  // vertical light therefore takes Z.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float reach = 200.0f;
  // The view stays at the world origin and only turns; the projection's bounds move the square
  // instead. A point's light-space position thus does not change with the focus, which the texel
  // grid depends on.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the focus to whole shadow texels in light space, so the shadows' edges stand still while
  // the camera glides.
  const glm::vec3 focus = FocusPoint(*focusCamera, half);
  const float texel = 2.0f * half / static_cast<float>(options_.shadowMapSize);
  glm::vec3 ls = glm::vec3(view * glm::vec4(focus, 1.0f));
  ls.x = std::floor(ls.x / texel) * texel;
  ls.y = std::floor(ls.y / texel) * texel;
  const glm::mat4 proj = glm::orthoLH_NO(ls.x - half, ls.x + half, ls.y - half, ls.y + half, ls.z - reach, ls.z + reach);
  lightViewProj_ = proj * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Back faces into the map: lit faces then never shadow themselves, whatever the slope.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  // Pushes the stored depths slightly away from the light, more on steep slopes, so that rounding
  // does not speckle surfaces with their own shadow.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  glUniformMatrix4fv(shadow_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  PixelScale scale;
  scale.pixelsPerUnit = static_cast<float>(options_.shadowMapSize) / (2.0f * half);
  // The focus camera's culling mask picks the casters, so a layer hidden from it casts no shadow
  // in other views either.
  DrawMeshes(focusCamera->cullingMask, MeshPass::Casters, lightViewProj_, scale);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  shadowsOn_ = true;
}

// Draws one camera's picture in the order that depth and blending require: opaque meshes, the sky
// where nothing covers it, then sprites, UI and hooks, and last the resolve of a multisampled
// texture. A camera with the ShadowCaster replacement draws white silhouettes and skips sprites,
// UI and hooks.
void GlRenderer::DrawCamera(Camera& camera, const Target& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glViewport(0, 0, target.width, target.height);
  const RenderSettings& env = RenderSettings::Current();
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 proj = camera.projectionMatrix();
  const glm::mat4 viewProj = proj * view;
  // glClear obeys the depth mask; with writing off, the depth buffer would keep its old values.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky fills in after the meshes
    case CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, camera.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  const bool silhouettes = camera.replacementShader == "ShadowCaster";
  Light* light = Light::main();

  glEnable(GL_DEPTH_TEST);
  // Equal depths have to pass, because the sky is drawn at the far plane, where the cleared depth
  // is already 1.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The meshes wind clockwise seen from outside, the reverse of OpenGL's default.
  glFrontFace(GL_CW);
  // Orthographic preview and shadow cameras see no haze; the play camera fades into the horizon.
  const bool fog = !silhouettes && !camera.orthographic && !camera.targetTexture && env.fogEnd > env.fogStart;
  // The projector's picture is never thrown onto its own texture's camera.
  const bool projecting = projector_ && !silhouettes && projector_->texture != camera.targetTexture;
  // The map covers just the surroundings of the main camera's focus; cameras that draw into a
  // texture do not use it.
  const bool shadowed = !silhouettes && shadowsOn_ && !camera.targetTexture;
  ShaderProgram& mesh = MeshProgram(silhouettes ? kReplacement
                                                : (shadowed ? kShadows : 0) | (projecting ? kProjector : 0) |
                                                      (fog ? kFog : 0));
  mesh.Use();
  glUniformMatrix4fv(mesh.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  // Without a light the zero colour leaves ambient light alone, and the downward direction merely
  // keeps the uniform a unit vector.
  const glm::vec3 lightDir = light ? glm::normalize(light->direction()) : glm::vec3(0, -1, 0);
  const glm::vec3 lightColor = light ? Rgb(light->color) * light->intensity : glm::vec3(0.0f);
  glUniform3fv(mesh.Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
  glUniform3fv(mesh.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(mesh.Uniform("uAmbientSky"), 1, glm::value_ptr(Rgb(env.ambientSkyColor)));
  glUniform3fv(mesh.Uniform("uAmbientGround"), 1, glm::value_ptr(Rgb(env.ambientGroundColor)));
  glUniform1f(mesh.Uniform("uShadowStrength"), light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
  if (shadowed) {
    glUniformMatrix4fv(mesh.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    const float texel = 1.0f / static_cast<float>(options_.shadowMapSize);
    glUniform2f(mesh.Uniform("uShadowTexel"), texel, texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(mesh.Uniform("uShadowMap"), 0);
  }
  if (fog) {
    glUniform3fv(mesh.Uniform("uEye"), 1, glm::value_ptr(camera.node()->position()));
    glUniform3fv(mesh.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(env.skyHorizonColor)));
    glUniform2f(mesh.Uniform("uFog"), env.fogStart, env.fogEnd);
  }
  // Sampling a texture while drawing into it is undefined in OpenGL, hence the test that turns
  // projecting off for the camera that fills this picture. Unit 0 is made active again at the end,
  // so later binds do not replace the picture on unit 1.
  if (projecting) {
    glUniformMatrix4fv(mesh.Uniform("uProjViewProj"), 1, GL_FALSE, glm::value_ptr(projector_->ViewProjectionMatrix()));
    glUniform4fv(mesh.Uniform("uProjColor"), 1, glm::value_ptr(projector_->color));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, projector_->texture->nativeTexture());
    glUniform1i(mesh.Uniform("uProjTex"), 1);
    glActiveTexture(GL_TEXTURE0);
  }
  PixelScale scale;
  scale.eye = camera.node()->position();
  scale.perspective = !camera.orthographic;
  // Pixels per world unit, for a perspective view at distance 1; DrawMeshes divides by the real
  // distance. On a target 1080 high, an orthographic size of 5 gives 540 / 5 = 108 and a 60 degree
  // view 540 / tan(30), about 935. The limits keep the divisor above zero.
  scale.pixelsPerUnit =
      0.5f * static_cast<float>(target.height) /
      (camera.orthographic ? std::max(1e-3f, camera.orthographicSize)
                           : std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
  if (silhouettes) {
    glUniform4f(mesh.Uniform("uReplacement"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(mesh.Uniform("uReplacementMix"), 1.0f);
    DrawMeshes(camera.cullingMask, MeshPass::Silhouettes, viewProj, scale);
  } else if (camera.orthographic || camera.targetTexture) {
    DrawMeshes(camera.cullingMask, MeshPass::Colour, viewProj, scale);
  } else {
    // What must never be lost behind a tree or a house (the hero) shows through it as a pale shape.
    // Everything else first; then the pale shapes wherever something already drawn is nearer (so a
    // shape never shows through itself); then the meshes themselves over the shapes where seen.
    DrawMeshes(camera.cullingMask, MeshPass::AllButSeeThrough, viewProj, scale);
    // This is the silhouettes' program with other values. Uniforms stay with a program between
    // uses, so both branches set the replacement colour and mix each time.
    ShaderProgram& ghost = MeshProgram(kReplacement);
    ghost.Use();
    glUniformMatrix4fv(ghost.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform4f(ghost.Uniform("uReplacement"), 0.88f, 0.95f, 1.0f, 0.55f);
    glUniform1f(ghost.Uniform("uReplacementMix"), 0.4f);
    // Passes only where something nearer is already in the depth buffer. Depth is not written, so
    // the pale shape does not affect the test of the real mesh drawn after it.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMeshes(camera.cullingMask, MeshPass::SeeThrough, viewProj, scale);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    // The program still holds the uniforms set above, so binding it again is enough.
    mesh.Use();
    DrawMeshes(camera.cullingMask, MeshPass::SeeThrough, viewProj, scale);
  }

  if (camera.clearFlags == CameraClearFlags::Skybox) {
    // After the opaque meshes, on the far plane behind them: only the pixels nothing covers pay
    // for the gradient, and the ground covers most of a play camera's view.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    glUniform3fv(sky_.Uniform("uTop"), 1, glm::value_ptr(Rgb(env.skyTopColor)));
    glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(Rgb(env.skyHorizonColor)));
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
  }

  if (!silhouettes) {
    // Sprites are tested against the meshes' depth but write none, so overlapping ones blend
    // instead of cutting each other out. Culling is off, so they show from both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawSprites(camera, viewProj);
    glDepthMask(GL_TRUE);
    if (ui_) drawCalls_ += ui_->DrawCamera(camera, viewProj);
    RenderHooks::RunCameraHooks(camera, view, proj);
  }

  // Resolved right after drawing, so that a camera later in the order can already sample this
  // frame's picture. A multisample resolve needs source and destination of equal size.
  if (target.resolveFbo && &target != &screen_) {  // the screen's is resolved once, as it is presented
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolveFbo);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
}

// Sprites are collected anew for each camera and drawn in one call. Unlike DrawInstanced, this
// leaves the attribute pointers alone: spriteVao_ reads from the stream's start, and first skips
// to the vertices just written.
void GlRenderer::DrawSprites(const Camera& camera, const glm::mat4& viewProj) {
  sprites_.Begin(camera.node()->position());
  const auto start = std::chrono::steady_clock::now();
  CollectSprites(camera);
  ownSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (sprites_.empty()) return;
  const auto& v = sprites_.vertices();
  // At a whole number of vertices into the stream, so the draw starts there.
  const std::size_t first = stream_.Write(v.data(), v.size() * sizeof(SpriteVertex), sizeof(SpriteVertex)) /
                            sizeof(SpriteVertex);
  sprite_.Use();
  glUniformMatrix4fv(sprite_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(spriteVao_);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(v.size()));
  glBindVertexArray(0);
  ++drawCalls_;
}

// The order of steps matters: targets are remade before anything is drawn, the stream begins its
// frame before the first write, Gather precedes the passes that read its lists, and the shadow map
// is filled before the cameras use it. The arguments are the window's size; Screen gives the
// resolution to render at, which may differ.
void GlRenderer::Render(int windowWidth, int windowHeight) {
  if (!ready_) return;
  const auto start = std::chrono::steady_clock::now();
  drawCalls_ = instancesDrawn_ = 0;
  // At least 1 each way, as a minimised window can report 0 and the sizes later serve as divisors.
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  // From one frame's start to the next: everything the frame costs, the rasteriser's tail included.
  if (options_.adaptiveMsaa && samples_ > 0 && lastFrame_ != std::chrono::steady_clock::time_point{} &&
      msaaGovernor_.Tick(std::chrono::duration<double, std::milli>(start - lastFrame_).count())) {
    log::Info("GlRenderer: frames take " + std::to_string(static_cast<int>(msaaGovernor_.medianMs() + 0.5)) +
              " ms with " + std::to_string(samples_) + "x anti-aliasing; drawing without it from now on");
    // Comes before the size check, which then remakes the screen target without samples in this
    // same frame.
    SetMsaaSamples(0);
  }
  lastFrame_ = start;
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  if (screen_.width != w || screen_.height != h) {
    if (!MakeTarget(screen_, w, h, samples_, true, 24, true, true, true)) {
      log::Warning("GlRenderer: no multisampled screen target at " + std::to_string(samples_) +
                   " samples; drawing without anti-aliasing");
      // Set directly, as the plain target is made right here; later frames then skip the attempt
      // that failed.
      samples_ = 0;
      MakeTarget(screen_, w, h, 0, true, 24, true, true);
    }
  }

  // Textures whose owners are gone free their GPU side now.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      FreeTarget(it->second.target);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }

  stream_.BeginFrame();
  if (ui_) ui_->BeginFrame();
  ownSeconds_ = 0;
  const auto gatherStart = std::chrono::steady_clock::now();
  Gather();
  ownSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - gatherStart).count();
  // In depth order, equal depths as listed; sorted by insertion, which keeps the order of equals
  // without the scratch storage a stable sort takes (there are a handful of cameras).
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  DrawShadowMap(Camera::main());

  int drawn = 0;
  bool screenDrawn = false;
  for (Camera* c : cameras_) {
    if (!c->node()->activeInHierarchy()) continue;
    if (c->targetTexture) {
      // A texture that cannot be made gives null, and its camera is skipped and not counted.
      if (Target* t = TargetFor(*c)) DrawCamera(*c, *t), ++drawn;
    } else if (screen_.fbo) {
      DrawCamera(*c, screen_);
      screenDrawn = true;
      ++drawn;
    }
  }

  // Present: the render resolution scaled to the window (a lowered resolution looks soft, not blocky).
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // With no camera on the screen the window is cleared to black, since the back buffer's old
  // contents are undefined.
  if (!screenDrawn) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    Present(windowWidth, windowHeight);
  }
  // The overlay comes after the scaling, at the window's own resolution, so it stays sharp when
  // the scene is rendered smaller.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (ui_) drawCalls_ += ui_->DrawOverlay(windowWidth, windowHeight);
  RenderHooks::RunOverlayHooks(windowWidth, windowHeight);

  // The UI pass reports its draw calls, but those made inside hooks are not counted. No buffer
  // swap happens in this method, so the frame time leaves it out.
  RenderStats& stats = RenderStats::Last();
  stats.cameras = drawn;
  stats.drawCalls = drawCalls_;
  stats.instances = instancesDrawn_;
  stats.cpuMilliseconds = ownSeconds_ * 1000.0;
  stats.frameMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps one program per sample count, because the count is compiled in as SAMPLES; 0 stands for an
// ordinary texture. The entry is added even if the build fails, so a failure is remembered and not
// compiled again.
ShaderProgram& GlRenderer::PresentProgram(int samples) {
  auto [it, added] = present_.try_emplace(samples);
  if (added) {
    const std::string defines = "#define SAMPLES " + std::to_string(samples) + "\n";
    it->second.Build("present " + std::to_string(samples), (defines + shaders::kPresentVertex).c_str(),
                     (defines + shaders::kPresentFragment).c_str());
  }
  return it->second;
}

// Brings the screen target to the window. At equal sizes the samples are averaged straight into
// the window; a 1280 x 720 target in a 1920 x 1080 window is first averaged into screenResolved_
// and then enlarged with linear filtering. A target without samples, or one resolved by a blit,
// takes a single plain draw.
void GlRenderer::Present(int windowWidth, int windowHeight) {
  const int w = screen_.width, h = screen_.height;
  const bool scaled = w != windowWidth || h != windowHeight;
  if (screen_.resolveFbo) {  // no multisampled textures (WebGL2): resolved by a blit
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_.resolveFbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  unsigned texture = screen_.texture();
  int samples = screen_.resolveFbo ? 0 : screen_.samples;  // a multisampled texture, read sample by sample
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (samples && !PresentProgram(samples).valid()) {
    log::Warning("GlRenderer: the driver cannot read a multisampled screen; drawing without anti-aliasing");
    // Marks the screen target for a rebuild, so the next Render makes one without samples.
    SetMsaaSamples(0);
    return;
  }
  if (samples && scaled) {
    // Averaged at its own size first, so that scaling filters whole pixels (a lowered resolution
    // looks soft, not blocky).
    if (screenResolved_.width != w || screenResolved_.height != h) MakeTarget(screenResolved_, w, h, 0, true, 0, true, true);
    glBindFramebuffer(GL_FRAMEBUFFER, screenResolved_.fbo);
    DrawScreenTexture(texture, samples, w, h, false);
    texture = screenResolved_.color;
    samples = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawScreenTexture(texture, samples, windowWidth, windowHeight, scaled);
  glEnable(GL_DEPTH_TEST);
}

// Fills the bound framebuffer with a texture through one full-screen triangle; width and height
// are the destination's. For a multisampled texture they must equal its own size, since such a
// texture cannot be filtered.
void GlRenderer::DrawScreenTexture(unsigned texture, int samples, int width, int height, bool filtered) {
  ShaderProgram& program = PresentProgram(samples);
  if (!program.valid()) return;
  glViewport(0, 0, width, height);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  if (samples) {
    glBindTexture(kTextureMultisample, texture);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Multisampled textures reject filter settings, so these belong to the plain case. The uniform
    // is one over the destination's size, such as 1/1920 and 1/1080: a pixel position times it
    // runs from 0 to 1, whatever the texture's own size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glUniform2f(program.Uniform("uToTexture"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  }
  glUniform1i(program.Uniform("uScreen"), 0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(samples ? kTextureMultisample : GL_TEXTURE_2D, 0);
}

// Copies the window's back buffer, so it has to run after Render and before the buffers are
// swapped, which leaves the contents undefined. False while no window size is known.
bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
  width = windowWidth_;
  height = windowHeight_;
  if (width <= 0 || height <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run bottom-up; pictures run top-down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from both ends towards the middle: of 5 rows, 0 changes with 4 and 1 with 3, while
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
  return true;
}

// Works only on a texture whose target TargetFor has made, since the lookup goes by address in
// textures_; otherwise it returns false and leaves rgba alone.
bool GlRenderer::ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) const {
  auto it = textures_.find(&texture);
  if (it == textures_.end()) return false;
  const Target& t = it->second.target;
  // glReadPixels fails on a multisampled framebuffer, so the resolved copy is read where there is
  // one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.resolveFbo ? t.resolveFbo : t.fbo);
  rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const std::size_t row = static_cast<std::size_t>(t.width) * 4;
  for (int y = 0; y < t.height / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (t.height - 1 - y) * row);
  return true;
}

}  // namespace engine::render
