#pragma once
// What a PhysicsWorld keeps in Bullet: one collision object per taking-part collider, in a
// collision world without dynamics. Private to platform/physics.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics.h"

namespace engine {

// Makes Bullet keep the blocks it frees for reuse (bullet_memory.cpp). Called before the first world
// is made; Bullet is used nowhere else.
void UseRecyclingBulletMemory();

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

struct ColliderEntry {
  Collider* collider = nullptr;
  Weak<Collider> alive;
  const BoxCollider* box = nullptr;  // for cheap change checks of the designer fields
  std::uint32_t id = 0;              // never reused, so a stale pair key cannot alias a new collider
  std::size_t index = 0;             // slot in BulletWorld::entries
  btCollisionObject object;
  std::unique_ptr<btBoxShape> shape;
  glm::vec3 halfExtents{-1.0f};
  bool trigger = false;
  bool passive = false;
  // Since the last Step its overlaps must be tested again. Kept on the Bullet object as well (its
  // second user index), where the pair loop finds it without reading the entry.
  bool moved = false;
  bool changed = false;  // in Impl::changed: a designer field was written since the last sync
  // What it looked like when it was last placed in Bullet (`trigger` and `passive` above as well). Only colliders
  // told changed are looked at (moves through TransformWatcher, designer fields by ColliderField);
  // one that is as it was is not placed again.
  std::uint64_t syncedVersion = 0;  // its node's transform version
  glm::vec3 syncedCenter{0.0f}, syncedSize{0.0f};
};

inline bool NeedsSync(const ColliderEntry& e) {
  return e.collider->node()->transformVersion() != e.syncedVersion || e.collider->isTrigger != e.trigger ||
         e.collider->passive != e.passive ||
         (e.box && (e.box->center != e.syncedCenter || e.box->size != e.syncedSize));
}

// Pairs only where a trigger is involved, never within one node and never between two passive
// colliders.
struct TriggerPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl : TransformWatcher {
  Impl();
  ~Impl();

  void NodeMoved(Node& node) override;
  void SceneGone() override { sceneGone = true; }
  bool sceneGone = false;  // its scene was destroyed first (its colliders have left already)
  ColliderEntry* Find(const Collider& c) const;
  void Sync(ColliderEntry& e);
  bool Overlapping(btBroadphasePair& pair);
  bool Accepts(const ColliderEntry& e, int layerMask, bool hitTriggers) const;

  bool memory;  // first member: Bullet's allocator is chosen before any Bullet object exists
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  TriggerPairFilter filter;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};

  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::unordered_map<const Collider*, ColliderEntry*> byCollider;
  void MarkMoved(ColliderEntry& e);

  // Whether a pair's colliders overlapped at the last Step sits on Bullet's pair itself (its spare
  // field), which lives as long as the two boxes' bounds overlap: 0 a pair new since then.
  static constexpr int kPairNew = 0, kPairApart = 1, kPairOverlapping = 2;
  std::size_t overlaps = 0;  // pairs overlapping after the last Step
  // Overlaps whose Bullet pairs were dropped and made again since the last Step (a collider that
  // turned into a trigger or back re-joins the broadphase), sorted: they are no new contact.
  std::vector<std::uint64_t> carried;
  std::vector<ColliderEntry*> moved;   // entries whose overlaps the next Step tests
  std::vector<Node*> movedNodes;       // told since the last sync (TransformWatcher)
  std::vector<ColliderEntry*> changed;  // designer fields written since the last sync
  // Scratch lists that keep their capacity, so a steady frame allocates nothing.
  struct NewPair {
    std::uint64_t key;
    Weak<Collider> a, b;
  };
  std::vector<NewPair> fresh;
  btManifoldArray manifolds;
  std::vector<Weak<Component>> deliverTargets;
  // A pooled piece switches its collider off and on again and again: the entries and map nodes of
  // colliders that left wait here for the next to join, so that joining costs no heap call.
  std::vector<std::unique_ptr<ColliderEntry>> spareEntries;
  std::vector<std::unordered_map<const Collider*, ColliderEntry*>::node_type> spareKeys;
  std::uint32_t nextId = 1;
};

inline ColliderEntry* EntryOf(const btCollisionObject* object) {
  return static_cast<ColliderEntry*>(object->getUserPointer());
}

}  // namespace engine
