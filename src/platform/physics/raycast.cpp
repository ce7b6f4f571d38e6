#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/physics/bullet_world.h"

namespace engine {

namespace {

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// The ray in Bullet's terms: from, to and length; false for a ray that cannot hit anything.
bool Segment(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from, btVector3& to,
             float& length) {
  float dirLength = glm::length(direction);
  if (!(dirLength > 1e-12f) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return false;
  length = std::min(maxDistance, kMaxRayDistance);
  from = ToBt(origin);
  to = ToBt(origin + direction / dirLength * length);
  return true;
}

template <class Base>
struct Filtered : Base {
  Filtered(const btVector3& from, const btVector3& to, const PhysicsWorld::Impl& impl, int mask, bool triggers)
      : Base(from, to), impl(impl), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && impl.Accepts(*e, mask, triggers);
  }
  const PhysicsWorld::Impl& impl;
  int mask;
  bool triggers;
};

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float fraction,
                   float length) {
  RaycastHit hit;
  hit.collider = EntryOf(object)->collider;
  hit.node = hit.collider->node();
  hit.point = ToGlm(point);
  hit.normal = ToGlm(normal);
  hit.distance = fraction * length;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask, bool hitTriggers) {
  btVector3 from, to;
  float length;
  if (!Segment(origin, direction, maxDistance, from, to, length)) return std::nullopt;
  SyncTransforms();
  Filtered<btCollisionWorld::ClosestRayResultCallback> cb(from, to, *impl_, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, length);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  btVector3 from, to;
  float length;
  if (!Segment(origin, direction, maxDistance, from, to, length)) return hits;
  SyncTransforms();
  Filtered<btCollisionWorld::AllHitsRayResultCallback> cb(from, to, *impl_, layerMask, hitTriggers);
  impl_->world.rayTest(from, to, cb);
  hits.reserve(cb.m_collisionObjects.size());
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
    hits.push_back(
        MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], cb.m_hitFractions[i], length));
  // Bullet reports in the order it met the tree's leaves, not along the ray.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
