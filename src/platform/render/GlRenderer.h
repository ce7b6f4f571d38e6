#pragma once
// Draws the scene's cameras with OpenGL 3.3 core. Owned by the desktop backend; the GL context must
// be current for every call, the destructor included.
//
// One frame: gather the mesh renderers once (instance records grouped by shape), draw the light's
// shadow map once (around the main camera's focus), then each camera in depth order into its target
// (its texture, or the multisampled screen target), then draw the screen target onto the window
// (its samples averaged, scaled to the window), then the overlay hooks. Draw calls per camera: one per shape and level of detail in
// use, one per run-time mesh, one for sprites. The per-instance records, sprites and UI vertices all
// stream through one buffer (StreamBuffer), each pass's instances in a single write.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/render/MeshData.h"
#include "platform/render/MsaaGovernor.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/StreamBuffer.h"
#include "platform/render/UiPass.h"

namespace engine {
class Projector;
}

namespace engine::render {

struct GlRendererOptions {
  int msaaSamples = 4;      // screen target; 0 or 1 turns multisampling off
  // Drop the screen's multisampling for good when frames are slow with it (see MsaaGovernor).
  bool adaptiveMsaa = true;
  // About one texel per screen pixel where the play camera looks, at the usual 30 units of shadow
  // distance and 750 pixels across; each doubling costs a software rasteriser a few ms a frame.
  int shadowMapSize = 1536;
};

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds programs and meshes; false with a one-line reason when the context cannot do it.
  bool Init(const GlRendererOptions& options, std::string* error);
  // Draws every enabled camera and presents into the default framebuffer of this window size.
  void Render(int windowWidth, int windowHeight);
  // The default framebuffer's pixels (RGBA, top row first), as last drawn.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
  // A render texture's pixels (RGBA, top row first); false if nothing has drawn into it yet.
  bool ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) const;
  std::string RendererName() const;
  int msaaSamples() const { return samples_; }
  // Draws the screen with this many samples from the next frame on (0 or 1: none).
  void SetMsaaSamples(int samples);

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 flags;
    // Inverse-transpose keeps normals right under the non-uniform scales designers give shapes;
    // made once per object here rather than once per vertex on a software rasteriser.
    glm::vec3 normal[3];
  };
  struct Item {
    Instance instance;
    glm::vec3 centre;  // world bounding sphere, for culling
    float radius;
    float roundRadius;  // of the shape's curved outline, for its level of detail
    int layer;
    bool castShadows;
    bool seeThrough;
  };
  // How big a world unit looks in a pass: pixels per unit at one unit away (perspective) or anywhere
  // (orthographic, the shadow map).
  struct PixelScale {
    glm::vec3 eye{0.0f};
    float pixelsPerUnit = 0.0f;
    bool perspective = false;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Target {
    int width = 0, height = 0, samples = 0;
    unsigned fbo = 0, color = 0, depth = 0;         // drawn into (multisampled when samples > 1)
    unsigned resolveFbo = 0, resolveColor = 0;     // sampled (only when multisampled)
    // Texture and renderbuffer names are counted apart, so a renderbuffer's name may also be a live
    // texture's (the shadow map's): only this says which kind `color` is.
    bool colorIsTexture = false;
    unsigned texture() const { return resolveColor ? resolveColor : color; }
  };
  struct TextureTarget {
    std::weak_ptr<RenderTexture> owner;
    Target target;
    int depthBits = 0, antiAliasing = 1;
  };

  // Attribute locations of the per-instance record (model, colour, flags, normal matrix).
  static constexpr int kInstanceFirst = 2, kInstanceLast = 10;
  void MakeMesh(GpuMesh& mesh, const MeshData& data);
  void FreeMesh(GpuMesh& mesh);
  // The GPU copy of a run-time mesh, made on first sight; copies whose mesh is gone are freed here.
  GpuMesh& GeometryMesh(const std::shared_ptr<const MeshGeometry>& geometry);
  void PruneGeometryMeshes();
  void Gather();
  void DrawShadowMap(const Camera* focusCamera);
  void DrawCamera(Camera& camera, const Target& target);
  // Draws what passes the mask and lies inside the planes (world space, ax + by + cz + d >= -r).
  // Each shape takes the coarsest level of detail that still looks round at its size in this pass.
  // Which meshes a pass draws: all (in colour or as silhouettes), those casting shadows, or, for a
  // play camera, all but those seen through what stands in front of them, then those (their pale
  // shapes where something covers them, then themselves).
  enum class MeshPass { Colour, Silhouettes, Casters, AllButSeeThrough, SeeThrough };
  void DrawMeshes(int cullingMask, MeshPass pass, const glm::mat4& viewProj,
                  const PixelScale& scale);
  void DrawSprites(const Camera& camera, const glm::mat4& viewProj);
  // One instanced draw of the mesh whose instances lie at `base` in the frame's stream: the mesh's
  // instance attributes are pointed there (the phones' GL has no base instance).
  void DrawInstanced(const GpuMesh& mesh, std::size_t base, int count);
  // A multisampled target whose colour is read as a texture gets a resolved copy beside it, or,
  // with `multisampleTexture` (where the GL has them), a multisampled texture read sample by sample.
  bool MakeTarget(Target& t, int width, int height, int samples, bool textureColor, int depthBits, bool linear,
                  bool clamp, bool multisampleTexture = false);
  void FreeTarget(Target& t);
  Target* TargetFor(Camera& camera);
  void CollectSprites(const Camera& camera);
  void Present(int windowWidth, int windowHeight);
  // Draws `texture` over the bound framebuffer's viewport of this size (see kPresentFragment).
  void DrawScreenTexture(unsigned texture, int samples, int width, int height, bool filtered);

  GlRendererOptions options_;
  int samples_ = 0;
  // Mesh program variants by feature bits; built on first use.
  static constexpr int kShadows = 1, kProjector = 2, kFog = 4, kReplacement = 8, kMeshVariants = 16;
  ShaderProgram& MeshProgram(int features);
  ShaderProgram meshVariants_[kMeshVariants];
  bool meshVariantTried_[kMeshVariants] = {};  // a variant that failed logs once, then draws nothing
  ShaderProgram shadow_, sky_, sprite_;
  // The present's programs by the screen's samples, built on first use: a plain texture's (0) and
  // a multisampled one's (kMultisampleTextures only).
  ShaderProgram& PresentProgram(int samples);
  std::map<int, ShaderProgram> present_;
  GpuMesh meshes_[6][kDetailLevels];  // the flat-sided shapes have only the first
  float shapeRadius_[6] = {};           // bounding radius of each unit shape
  std::vector<Item> items_[6];
  // Run-time meshes (a few sliced pieces, or many renderers sharing one), keyed by their address and
  // checked against the weak owner so a new mesh at a freed one's address is never mistaken for it.
  struct GeometryEntry {
    std::weak_ptr<const MeshGeometry> owner;
    GpuMesh gpu;
  };
  std::map<const MeshGeometry*, GeometryEntry> geometryMeshes_;
  // The frame's renderers of run-time meshes, those of one mesh next to each other (in the order
  // first seen) so that each mesh takes one instanced draw.
  struct GeometryItem {
    Item item;
    const GpuMesh* mesh;
    int group, order;
  };
  std::vector<GeometryItem> geometryItems_;
  std::vector<const GpuMesh*> geometryGroups_;
  StreamBuffer stream_;  // every instance, sprite and UI vertex of a frame
  std::vector<Instance> scratch_[kDetailLevels];
  // A pass's instances, mesh after mesh, and its draws into them.
  struct PassDraw {
    const GpuMesh* mesh;
    std::size_t first;
    int count;
  };
  std::vector<Instance> passInstances_;
  std::vector<PassDraw> passDraws_;
  Target screen_;        // render resolution, multisampled
  Target screenResolved_;  // only when a multisampled screen texture is scaled to the window
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  glm::mat4 lightViewProj_{1.0f};
  bool shadowsOn_ = false;
  Projector* projector_ = nullptr;
  unsigned emptyVao_ = 0;
  unsigned spriteVao_ = 0;
  SpriteBatch sprites_;
  std::unique_ptr<UiPass> ui_;  // the UI's canvases
  std::map<const RenderTexture*, TextureTarget> textures_;
  std::vector<Camera*> cameras_;  // this frame's, in depth order
  int drawCalls_ = 0, instancesDrawn_ = 0;
  double ownSeconds_ = 0;  // our side of the frame, without the driver's
  int windowWidth_ = 0, windowHeight_ = 0;
  MsaaGovernor msaaGovernor_;
  std::chrono::steady_clock::time_point lastFrame_{};
  bool ready_ = false;
};

}  // namespace engine::render
