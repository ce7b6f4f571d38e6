#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/physics/bullet_world.h"

namespace engine {

namespace {

glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// The part of the ray that lies within the bounds of everything in the world: Bullet's convex ray
// test slows down (and loses precision) on kilometre-long rays, and "no limit" is the common case.
constexpr float kClipPadding = 1.0f;

// The part of the ray that lies within the bounds of everything in the world: Bullet's convex ray
// test slows down (and loses precision) on kilometre-long rays, and "no limit" is the common case.
struct Segment {
  btVector3 from, to;
  // Distances in world units, since Clip normalises the direction first.
  float start = 0, length = 0;  // along the ray, from its origin
};

std::optional<Segment> Clip(const btCollisionWorld& world, const glm::vec3& origin, const glm::vec3& direction,
                            float maxDistance) {
  float dirLength = glm::length(direction);
  if (!(dirLength > 1e-12f) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return std::nullopt;
  glm::vec3 dir = direction / dirLength;
  float t0 = 0, t1 = std::min(maxDistance, kMaxRayDistance);
  btVector3 lo, hi;
  world.getBroadphase()->getBroadphaseAabb(lo, hi);
  for (int i = 0; i < 3; ++i) {
    // Well outside every collision margin: Bullet finds no hit on a ray that starts inside a shape
    // (margin included), so a ray clipped to start within the outermost collider's margin missed it.
    float a = lo[i] - kClipPadding, b = hi[i] + kClipPadding;
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < a || origin[i] > b) return std::nullopt;
      continue;
    }
    float ta = (a - origin[i]) / dir[i], tb = (b - origin[i]) / dir[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return std::nullopt;
  }
  Segment s;
  s.start = t0;
  s.length = t1 - t0;
  s.from = ToBt(origin + dir * t0);
  s.to = ToBt(origin + dir * t1);
  return s;
}

template <class Base>
struct Filtered : Base {
  Filtered(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, int mask, bool triggers,
           const std::string_view* tag = nullptr)
      : Base(from, to), impl(impl), mask(mask), triggers(triggers), tag(tag) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && impl.Accepts(*e, mask, triggers) && (!tag || e->collider->CompareTag(*tag));
  }
  const PhysicsWorld::Impl& impl;
  int mask;
  bool triggers;
  const std::string_view* tag;  // null: every tag
};

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float fraction,
                   const Segment& segment) {
  RaycastHit hit;
  // EntryOf can't be null here, because needsCollision turned away objects without an entry.
  hit.collider = EntryOf(object)->collider;
  hit.node = hit.collider->node();
  hit.point = ToGlm(point);
  hit.normal = ToGlm(normal);
  // Continuing the example in Clip, a fraction of 0.5 gives 8.99 + 0.5 * 2.02 = 10.
  hit.distance = segment.start + fraction * segment.length;
  return hit;
}

std::optional<RaycastHit> Closest(PhysicsWorld::Impl& impl, const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, int layerMask, bool hitTriggers, const std::string_view* tag) {
  auto seg = Clip(impl.world, origin, direction, maxDistance);
  if (!seg) return std::nullopt;
  Filtered<btCollisionWorld::ClosestRayResultCallback> cb(seg->from, seg->to, impl, layerMask, hitTriggers, tag);
  impl.world.rayTest(seg->from, seg->to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, *seg);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask, bool hitTriggers) {
  SyncTransforms();
  return Closest(*impl_, origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

std::optional<RaycastHit> PhysicsWorld::RaycastTagged(const glm::vec3& origin, const glm::vec3& direction,
                                                      std::string_view tag, float maxDistance) {
  SyncTransforms();
  return Closest(*impl_, origin, direction, maxDistance, kAllLayers, true, &tag);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, layerMask, hitTriggers);
  return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                              float maxDistance, int layerMask, bool hitTriggers) {
  // Cleared before the early return, so a miss never leaves the caller with hits from an earlier
  // query.
  hits.clear();
  SyncTransforms();
  auto seg = Clip(impl_->world, origin, direction, maxDistance);
  if (!seg) return;
  Filtered<btCollisionWorld::AllHitsRayResultCallback> cb(seg->from, seg->to, *impl_, layerMask, hitTriggers);
  impl_->world.rayTest(seg->from, seg->to, cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
    hits.push_back(
        MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], cb.m_hitFractions[i], *seg));
  // Bullet reports in the order it met the tree's leaves, not along the ray. A ray crosses a few
  // colliders: an insertion sort, stable and without the temporary buffer of std::stable_sort.
  for (std::size_t i = 1; i < hits.size(); ++i)
    for (std::size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
