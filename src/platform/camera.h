#pragma once
// Camera facility: the screen, cameras and the virtual follow camera.
//
// Coordinates, as the game's code expects them:
//   screen points    pixels of the rendering resolution, origin bottom left; z = distance in front
//                    of the camera along its forward axis (world units)
//   viewport points  the same normalised to 0..1 over the camera's pixel rectangle
// The world is y-up and left-handed (scene.h); a camera looks along its node's +Z. Node scale does
// not affect a camera.
//
// Cameras are plain components: the renderer (render.h) draws every enabled one each frame, lowest
// `depth` first; a camera with a target texture draws into it instead of the screen. Headless runs
// have cameras too (the conversions need no GL); nothing draws them.
//
// Implemented in platform/camera/*.cpp.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace engine {

class RenderTexture;  // render.h

// The screen the game draws on. The desktop backend keeps it up to date; headless it stays at what
// tests set (default 750 x 1334, the game's reference resolution).
//
// Three sizes: the window (the drawable's pixels, what scripts, xdotool and the UI dump count in), the
// device pixel ratio (how many of those pixels make one point of the desktop or one CSS pixel of a
// page), and the rendering resolution (width(), height()) the game draws at, which is the window's
// size held to a pixel ratio cap (a setting), then to a width the adaptive resolution asked for.
//
// The safe area is the part of the window that no notch, rounded corner or home bar covers; the
// screens keep everything a player presses inside it (ui.h's SafeAreaFitter).
struct ScreenInsets {
  float top = 0, right = 0, bottom = 0, left = 0;  // window pixels
  bool operator==(const ScreenInsets&) const = default;
};

// A rectangle in screen points: its lower left corner and size.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Screen {
 public:
  // Rendering resolution in pixels (what SetResolution asked for, else the window's drawable size).
  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }
  // Asks to render at w x h; the desktop backend scales the picture to its window. Values below 1
  // are refused with a warning.
  static void SetResolution(int w, int h, bool fullScreen);
  // The window's drawable size changed (backends). A requested resolution keeps its width and
  // follows the window's aspect ratio; otherwise the resolution is the window's size (under the cap).
  static void SetWindowSize(int w, int h);
  static int windowWidth() { return windowWidth_; }
  static int windowHeight() { return windowHeight_; }

  // Drawable pixels per point (backends; 1 on most desktops, 2 or 3 on phones). Not finite or below
  // 0.1: 1.
  static void SetDevicePixelRatio(float ratio);
  static float devicePixelRatio() { return devicePixelRatio_; }
  // Draw at most this many pixels per point (0: as many as the device has). A cap above the
  // device's ratio changes nothing; below it the picture is drawn smaller and scaled up.
  static void SetPixelRatioCap(float cap);
  static float pixelRatioCap() { return pixelRatioCap_; }
  // The cap a player who never chose one gets: 0 on the desktop, 2 in a browser (a phone at 3 draws
  // more than twice the pixels for little to see).
  static float DefaultPixelRatioCap();
  // Rendering pixels per window pixel from the cap alone (1 when uncapped).
  static float renderScale();

  // Covered edges of the window as asked for (the command line's --safe-area, a page's URL). Negative
  // or not finite values count as 0; the insets never cover more than the window. A browser build also
  // reads the page's own insets (CSS env(safe-area-inset-*)) at every resize; each edge is the larger.
  static void SetSafeAreaInsets(const ScreenInsets& insets);
  static ScreenInsets safeAreaInsets();
  // The uncovered part in screen points (rendering pixels, origin bottom left).
  static ScreenRect safeArea();

  // Keep the display awake (desktop: stops the screensaver). Recorded; the backend applies it.
  static void SetNeverSleep(bool neverSleep) { neverSleep_ = neverSleep; }
  static bool neverSleep() { return neverSleep_; }
  static void ResetForTests(int w = 750, int h = 1334);

 private:
  static void Resize();

  static inline int width_ = 750, height_ = 1334;
  static inline int windowWidth_ = 750, windowHeight_ = 1334;
  static inline int requestedWidth_ = 0;
  static inline bool fullScreen_ = false;
  static inline bool neverSleep_ = false;
  static inline float devicePixelRatio_ = 1;
  static inline float pixelRatioCap_ = 0;
  static inline ScreenInsets insets_{};
  static inline ScreenInsets deviceInsets_{};  // what the device itself reports
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
TIDY_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Component {
  TIDY_COMPONENT("Camera")

 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // draw order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // bit n set: nodes on layer n are drawn
  // Draw into this texture instead of the screen (preview cameras, shadow casters).
  std::shared_ptr<RenderTexture> targetTexture;
  // Replacement drawing: when set, objects are drawn with the renderer's replacement look of this
  // name instead of their own material (the renderer knows "ShadowCaster": solid white silhouettes).
  std::string replacementShader;
  // Which objects take the replacement: those whose material tag "RenderType" has a value (all
  // opaque meshes do). Empty: every object in the culling mask.
  std::string replacementTag;

  // --- the main camera and the list of cameras ---
  // The first enabled camera tagged "MainCamera"; failing that, the enabled camera of lowest depth
  // that draws to the screen; nullptr when there is none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();  // enabled ones, in the order they were enabled

  // --- sizes ---
  int pixelWidth() const;   // target texture's width, or the screen's
  int pixelHeight() const;
  float aspect() const;     // width / height

  // --- matrices (left-handed view; OpenGL clip space, depth -1..1) ---
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // --- conversions ---
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  // The matrices as last made, kept while the node stays put and the lens and the size are as they
  // were: a frame converts hundreds of points (the framing, labels over the town), each of which made
  // them again.
  struct Matrices {
    std::uint64_t transformVersion = 0;
    bool orthographic = false;
    float fieldOfView = 0, orthographicSize = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
    glm::mat4 view{1.0f}, projection{1.0f};
  };
  const Matrices& CurrentMatrices() const;
  mutable Matrices matrices_;
};

// A camera position that follows a target, in the manner of a virtual camera package: it drives the
// real Camera on its own node, or the main camera when its node has none. Each LateUpdate, when it
// follows something, its node moves to the target's position plus `followOffset` (world axes),
// optionally smoothed by `damping`; its rotation is left as it is. The lens is copied to the camera.
class VirtualCamera : public Component {
  TIDY_COMPONENT("VirtualCamera")

 public:
  struct Lens {
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
  };

  Node* Follow() const { return follow_.Get(); }
  void SetFollow(Node* target) { follow_ = Weak<Node>(target); }
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
  // Seconds to close most of the gap on each world axis (critically damped); 0 follows exactly.
  glm::vec3 damping{0.0f};
  Lens lens;
  // Higher priority wins when several virtual cameras drive the same camera.
  int priority = 10;

  // The camera this drives (own node's, else the main one), or nullptr.
  Camera* OutputCamera() const;
  // Places the node (and camera) at once, without smoothing (after a cut).
  void SnapToTarget();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Apply(float dt);
  Weak<Node> follow_;
  glm::vec3 velocity_{0.0f};
  bool placed_ = false;
};

}  // namespace engine
