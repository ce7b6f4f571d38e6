#pragma once
// Rendering facility: what the scene holds that the renderer draws.
//
//   MeshRenderer    a primitive shape (or a mesh built at run time) with a colour (lit or flat),
//                   casting and receiving shadows
//   MeshGeometry    triangles made at run time (a sliced shape); a renderer may hold one
//   Light           the one directional light (its node's +Z is the direction the light travels)
//   RenderSettings  sky, ambient light and haze of the scene
//   RenderTexture   a picture a camera draws into; the UI shows it in a raw image
//   RenderHooks     where the UI toolkit draws: world-space canvases per camera, the screen overlay
//
// Primitive sizes follow the usual engine conventions, centred on the node: Box 1 x 1 x 1; Sphere
// diameter 1; Cylinder and Capsule diameter 1, height 2; Cone base diameter 1, height 1 (base at
// y = -0.5, tip at +0.5); Plane 10 x 10 in XZ, facing +Y.
//
// The desktop backend draws (platform/render/, OpenGL 3.3); headless, the same components exist and
// nothing draws them. Repeated shapes are drawn instanced: a scene's cost is a handful of draw calls
// per camera whatever its number of objects.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/scene.h"

namespace engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Cone, Plane };
TIDY_ENUM_NAMES(PrimitiveType, Box, Cylinder, Sphere, Capsule, Cone, Plane)

enum class Shading { Lambert, Flat };
TIDY_ENUM_NAMES(Shading, Lambert, Flat)

enum class FilterMode { Point, Bilinear };
TIDY_ENUM_NAMES(FilterMode, Point, Bilinear)

enum class WrapMode { Repeat, Clamp };
TIDY_ENUM_NAMES(WrapMode, Repeat, Clamp)

// A colour target (8 bits per channel with alpha) and, when depthBits > 0, a depth buffer.
// The renderer makes the GPU side when a camera first draws into it, and frees it with the texture.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 16);
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 16) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
  }

  int width;
  int height;
  int depthBits;
  int antiAliasing = 1;  // samples: 1, 2, 4 or 8
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;
  std::string name;

  // The GPU texture the UI samples (an OpenGL texture name); 0 until drawn into, and headless.
  unsigned nativeTexture() const { return nativeTexture_; }
  void SetNativeTexture(unsigned id) { nativeTexture_ = id; }  // the renderer

 private:
  unsigned nativeTexture_ = 0;
};

// Triangles in a node's local space, same winding as the primitives: clockwise seen from outside,
// so cross(b - a, c - a) points out of the shape. One normal per vertex.
struct MeshGeometry {
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> triangles;  // index triples into vertices

  std::size_t triangleCount() const { return triangles.size() / 3; }
  // Corner of the box around the vertices (zero for an empty mesh).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

// The unit primitive's triangles at its finest level, as geometry a cutter or a test can work on.
MeshGeometry PrimitiveGeometry(PrimitiveType type);

class MeshRenderer : public Component {
  TIDY_COMPONENT("MeshRenderer")

 public:
  PrimitiveType mesh = PrimitiveType::Box;
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  Shading shading = Shading::Lambert;
  bool castShadows = true;
  bool receiveShadows = true;
  // Shows as a pale shape through whatever stands in front of it from the play camera (the hero
  // behind a tree or a house).
  bool seeThrough = false;
  // When set, drawn in place of `mesh`. Shared so a clone draws the same triangles; the renderer
  // uploads it once and frees the GPU copy when the last holder lets go. Replace the pointer (do
  // not edit the triangles in place) to change what is drawn.
  std::shared_ptr<const MeshGeometry> geometry;

  // The enabled renderers of every scene, in no particular order (what the renderer walks).
  static const std::vector<MeshRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  int index_ = -1;
};

class Light : public Component {
  TIDY_COMPONENT("Light")

 public:
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 0.85f;
  bool shadows = true;
  float shadowStrength = 0.55f;  // 0: no darkening, 1: shadowed areas get ambient light only
  float shadowDistance = 30.0f;  // world units around the main camera's focus that get shadows

  glm::vec3 direction() const { return node()->forward(); }
  // The first enabled light; nullptr when the scene has none (the sky and ambient light still show).
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

class RenderSettings : public Component {
  TIDY_COMPONENT("RenderSettings")

 public:
  glm::vec4 skyTopColor{0.36f, 0.62f, 0.90f, 1.0f};
  glm::vec4 skyHorizonColor{0.80f, 0.90f, 0.98f, 1.0f};
  glm::vec4 ambientSkyColor{0.42f, 0.46f, 0.55f, 1.0f};
  glm::vec4 ambientGroundColor{0.30f, 0.27f, 0.24f, 1.0f};
  float fogStart = 40.0f;  // distance where objects begin to fade into the horizon colour
  float fogEnd = 140.0f;

  // The first enabled settings, or the defaults above when the scene has none.
  static const RenderSettings& Current();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

// What the renderer did in its last frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // mesh renderers drawn (all cameras and passes)
  double cpuMilliseconds = 0;    // our side of the last frame: gathering, culling, batching
  double frameMilliseconds = 0;  // the whole Render call, the driver's work included
  static RenderStats& Last();
};

// Drawing that others add to a frame. Hooks run on the frame thread with the GL context current.
class RenderHooks {
 public:
  // After a camera's scene (opaque, lines, particles), before the next camera: world-space canvases.
  // The target (screen or the camera's texture) is bound, depth test on, blending set for alpha.
  using CameraHook = std::function<void(const Camera& camera, const glm::mat4& view, const glm::mat4& projection)>;
  // After every camera, over the whole window: screen-space UI, the debug overlay.
  using OverlayHook = std::function<void(int width, int height)>;

  static int AddCameraHook(CameraHook hook);
  static int AddOverlayHook(OverlayHook hook);
  static void Remove(int id);

  static void RunCameraHooks(const Camera& camera, const glm::mat4& view, const glm::mat4& projection);
  static void RunOverlayHooks(int width, int height);
};

}  // namespace engine
