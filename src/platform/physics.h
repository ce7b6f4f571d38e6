#pragma once
// Physics facility: colliders, trigger contacts and ray casts. Collision only: nothing here pushes,
// falls or bounces; the game moves its nodes itself and asks what they touch.
//
// A collider follows its node's world transform (position, rotation and scale); the node's tag is
// the collider's tag and the node's layer its layer. A collider takes part while it is enabled and
// its node is active in the hierarchy; otherwise it neither hits nor triggers.
//
// Trigger contacts: a pair of colliders on different nodes, at least one of them a trigger and not
// both of them passive, that starts overlapping is reported once, in the frame loop's Physics phase (before any Update), as
// OnTriggerEnter(other) to every enabled component of BOTH nodes. A pair that keeps overlapping is
// not reported again; after it has separated (or one side was switched off) a new overlap is new.
// Two solid colliders never report anything, nor do two passive ones.
//
// Ray casts see triggers too unless asked not to; a layer mask (bit n = layer n) narrows them.
// "No length limit" means kMaxRayDistance. A ray starting inside a box does not hit that box.
//
// One PhysicsWorld per scene. Install() creates it and hooks its step into the frame loop; the
// caller owns it and must destroy it before the frame loop. Colliders join the world of their scene
// on their own (and the world takes every live collider of its scene when it is created).
//
// Implemented in platform/physics/*.cpp on the collision module of the Bullet library.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

class FrameLoop;
struct Ray;  // camera.h

constexpr int kAllLayers = ~0;
constexpr float kMaxRayDistance = 10000.0f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The oriented box a collider occupies in the world.
struct WorldBox {
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.5f};
  std::array<glm::vec3, 8> Corners() const;  // bit 0: +x, bit 1: +y, bit 2: +z
};

class Collider;

// A designer field of a collider. It reads as its value (get() for a member, as in size.get().z);
// assigning a whole new value tells the collider's world, which re-places that collider before its
// next step or ray, so that the world never has to look at colliders that did not change.
template <class T>
class ColliderField {
 public:
  ColliderField(Collider* owner, const T& value) : owner_(owner), value_(value) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(const T& value);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  friend bool operator==(const ColliderField& a, const T& b) { return a.value_ == b; }
  // For the field visitor, which may write; Fields() tells the world itself.
  T& storage() { return value_; }

 private:
  Collider* owner_;
  T value_;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports contacts and is seen by rays, but is no obstacle (navigation ignores it).
  ColliderField<bool> isTrigger{this, false};
  // A passive collider is only ever touched by others: two passive colliders are never paired (pieces
  // lying on one spot, a piece and the ground it lies on). What lies about the town in numbers is
  // passive, so that the contact search walks only the pairs somebody hears. A collider that stops
  // being passive hears the passive ones it already overlaps as new contacts.
  ColliderField<bool> passive{this, false};

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // Where the collider is now, from its node's current transform.
  virtual WorldBox worldBox() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  // A designer field changed: the world re-places this collider before its next step or ray.
  void TellFieldChanged();
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& value) {
  value_ = value;
  owner_->TellFieldChanged();
  return *this;
}

class BoxCollider : public Collider {
  TIDY_COMPONENT("BoxCollider")

 public:
  ColliderField<glm::vec3> center{this, glm::vec3(0.0f)};  // in the node's local space
  ColliderField<glm::vec3> size{this, glm::vec3(1.0f)};    // in the node's local space; scaled by the node's scale

  WorldBox worldBox() const override;
  void Fields(FieldVisitor& v) override;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;

  Node* transform() const { return node; }
  const std::string& tag() const;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Creates the world of the loop's scene and steps it in the loop's Physics phase.
  static std::unique_ptr<PhysicsWorld> Install(FrameLoop& loop);
  // The world of the current scene (Scene::Current()); nullptr when it has none.
  static PhysicsWorld* Current();
  static PhysicsWorld* Of(const Scene* scene);

  Scene& scene() const { return scene_; }

  // First hit along the ray within maxDistance (kNoLimit allowed); direction need not be unit length.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kNoLimit,
                                    int layerMask = kAllLayers, bool hitTriggers = true);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kNoLimit, int layerMask = kAllLayers,
                                    bool hitTriggers = true);
  // Every collider the ray crosses within maxDistance, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kNoLimit, int layerMask = kAllLayers, bool hitTriggers = true);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kNoLimit, int layerMask = kAllLayers,
                                     bool hitTriggers = true);
  // The same into `hits` (cleared first), for callers that cast every frame and keep the vector, so
  // that a steady frame allocates nothing.
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                  float maxDistance = kNoLimit, int layerMask = kAllLayers, bool hitTriggers = true);
  // First hit along the ray among the colliders tagged `tag` (triggers too), the first of that tag
  // RaycastAll would list: what lies in the way is passed over before any exact test (a probe for
  // the ground through the pieces lying on it).
  std::optional<RaycastHit> RaycastTagged(const glm::vec3& origin, const glm::vec3& direction, std::string_view tag,
                                          float maxDistance = kNoLimit);

  // Detects new trigger overlaps and delivers them (the Physics phase; tests may call it directly).
  void Step();
  // Brings every collider up to date with its node. Queries and Step do this themselves.
  void SyncTransforms();

  std::size_t colliderCount() const;
  // Overlapping trigger pairs after the last Step.
  std::size_t overlapCount() const;

  // Called by colliders as they start and stop taking part, and when a designer field changed.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider);

  struct Impl;  // Bullet's side, private to platform/physics

 private:
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
  FrameLoop* loop_ = nullptr;
  int hook_ = 0;
};

}  // namespace engine
