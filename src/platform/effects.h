#pragma once
// Effect components: what the renderer draws besides meshes.
//
//   LineRenderer    a strip through points (the guide line to the next target)
//   ParticleSystem  a CPU-simulated emitter (unlock bursts, sparkles); the renderer reads particles()
//   Projector       projects a texture (the shadow picture) onto the layers it does not ignore
//
// Each keeps a list of its enabled instances (All()) for the renderer to walk. Headless, the same
// components exist and simulate; nothing draws them. Particles advance in the component's Update with
// scaled game time (unscaled on request), so a paused game freezes its effects.
// Implemented in platform/effects/*.cpp.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace engine {

class RenderTexture;  // render.h

class LineRenderer : public Component {
  TIDY_COMPONENT("LineRenderer")

 public:
  // --- designer fields ---
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  glm::vec4 startColor{1, 1, 1, 1};
  glm::vec4 endColor{1, 1, 1, 1};
  // World points, or points in the node's space that move with it.
  bool useWorldSpace = true;
  // The shader the strip is drawn with; unlit, alpha-blended, vertex-coloured.
  std::string material = "Sprites/Default";
  std::string texture;  // optional image resource path ("Sprites/Arrow"), repeated along the line
  // How far the texture scrolls per second along the line (an animated guide arrow); 0: still.
  float textureScroll = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops points from the end. Negative counts as 0.
  void SetPositionCount(int count);
  // Out of range: a warning naming the index, and nothing changes.
  void SetPosition(int index, const glm::vec3& point);
  glm::vec3 GetPosition(int index) const;  // the origin when out of range
  // Replaces every point; the count becomes the number given.
  void SetPositions(const std::vector<glm::vec3>& points);
  const std::vector<glm::vec3>& positions() const { return positions_; }
  // The points in world space (what the renderer draws).
  std::vector<glm::vec3> WorldPositions() const;
  // Width and colour at a fraction along the line (0 at the first point, 1 at the last).
  float WidthAt(float t) const;
  glm::vec4 ColorAt(float t) const;
  // Bumped on every change of points, so a renderer can keep its strip until it changes.
  std::uint64_t version() const { return version_; }

  static const std::vector<LineRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<glm::vec3> positions_;
  std::uint64_t version_ = 1;
  int index_ = -1;
};

// One live particle. Positions are in world space when the system simulates in world space,
// otherwise in the system node's space.
struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec4 color{1};
  float size = 0.1f;
  float age = 0;       // seconds lived
  float lifetime = 1;  // seconds it lives in all
  float rotation = 0;  // degrees about the view axis
};

class ParticleSystem : public Component {
  TIDY_COMPONENT("ParticleSystem")

 public:
  // --- designer fields ---
  float duration = 1.0f;      // seconds of one emission cycle
  bool looping = false;       // cycle again after `duration`
  bool playOnAwake = true;    // Play when it becomes active
  int burstCount = 20;        // particles at the start of every cycle
  float rateOverTime = 0;     // particles per second during the cycle
  float startLifetime = 1.0f;
  float lifetimeRandomness = 0.2f;  // lifetime varies by up to this fraction either way
  float startSpeed = 3.0f;
  float speedRandomness = 0.3f;
  float startSize = 0.2f;
  float endSize = 0.0f;       // size when it dies (linear over its life)
  glm::vec4 startColor{1, 0.85f, 0.3f, 1};
  glm::vec4 endColor{1, 0.85f, 0.3f, 0};  // colour when it dies (fades out by default)
  float gravity = 1.0f;       // multiples of 9.81 m/s² downwards
  float drag = 0.0f;          // velocity lost per second, as a fraction
  float coneAngle = 30.0f;    // half-angle in degrees about the node's up axis; 180: every direction
  float shapeRadius = 0.0f;   // particles start within this distance of the node
  int maxParticles = 200;     // emission beyond this is dropped
  bool useWorldSpace = true;  // particles stay where they were born when the node moves
  bool useUnscaledTime = false;
  std::string texture;        // optional image resource path; a soft round dot without one

  ParticleSystem();

  // Starts emitting from a fresh cycle; a system that is already playing goes on unchanged.
  void Play();
  // Stops emitting; the particles alive live out their lives (clear: they vanish at once).
  void Stop(bool clear = false);
  // Removes every particle; emission carries on if it plays.
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Advances by `seconds` (the component's Update does this every frame).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }  // emitting
  // Not emitting and every particle gone: what "the effect has finished" means.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  // Makes the random draws repeatable (tests, replays).
  void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

  static const std::vector<ParticleSystem*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  float Random01();
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool burstDone_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by the rate
  std::uint32_t rng_;
  int index_ = -1;
};

// Projects a picture along the node's +Z onto what lies in front of it: the shadow casters, drawn
// from above into a texture, laid onto the ground.
class Projector : public Component {
  TIDY_COMPONENT("Projector")

 public:
  // --- designer fields ---
  bool orthographic = true;
  float orthographicSize = 23.0f;  // half the height of the projected area
  float fieldOfView = 60.0f;       // degrees, when not orthographic
  float aspectRatio = 1.0f;        // width / height
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  int ignoreLayers = 0;  // bit mask of layers it does not draw on (bit n: layer n)
  std::string material = "Projector/Shadow";
  std::string texturePath;  // a static picture; `texture`, when set, wins
  glm::vec4 color{0, 0, 0, 0.5f};  // multiplies the picture

  // A picture made at run time (the shadow camera's render texture, the "_ShadowTex" of its material).
  std::shared_ptr<RenderTexture> texture;

  bool DrawsOn(int layer) const { return layer < 0 || layer > 31 || (ignoreLayers & (1 << layer)) == 0; }
  // Maps points in the projector node's space to clip space (x, y in [-1, 1] inside the picture).
  glm::mat4 ProjectionMatrix() const;
  // World space to clip space: ProjectionMatrix() times the node's world-to-local transform.
  glm::mat4 ViewProjectionMatrix() const;

  static const std::vector<Projector*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  int index_ = -1;
};

}  // namespace engine
