#include <algorithm>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/loop.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/world_registry.h"

namespace engine {

namespace {

// Holds plain pointers; a world enters in its constructor and leaves in its destructor. Being
// local to the function, the list is built on first use.
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// The same key for either order: ids 7 and 3 both ways give 3 in the high half and 7 in the low
// half. Sorting by key therefore puts pairs in order of their earlier joined collider.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(a) << 32) | b;
}


// A box thinner than Bullet's default margin would turn inside out; keep the margin inside it.
std::unique_ptr<btBoxShape> MakeBox(const glm::vec3& halfExtents) {
  constexpr float kMinHalf = 1e-4f;
  glm::vec3 h = glm::max(halfExtents, glm::vec3(kMinHalf));
  auto shape = std::make_unique<btBoxShape>(ToBt(h));
  // Half extents of 0.5 keep the 0.04 margin; a smallest half extent of 0.05 gets 0.05 * 0.2 =
  // 0.01.
  float smallest = std::min({h.x, h.y, h.z});
  shape->setMargin(std::min(0.04f, smallest * 0.2f));
  return shape;
}

// Every enabled component of the node hears of the contact; the list is copied first because a
// handler may add or remove components, or switch colliders off. The copy goes into `scratch`, a
// list that keeps its capacity (taken out while in use, so a nested delivery makes its own).
void Deliver(Node& node, Collider& other, std::vector<Weak<Component>>& scratch) {
  std::vector<Weak<Component>> targets = std::move(scratch);
  targets.clear();
  targets.reserve(node.components().size());
  for (auto& c : node.components()) targets.emplace_back(c.get());
  for (auto& t : targets) {
    Component* c = t.Get();
    if (c && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->OnTriggerEnter(other);
  }
  targets.clear();
  scratch = std::move(targets);
}

constexpr std::size_t kSpareEntries = 1024;

}  // namespace

void RegisterWorld(PhysicsWorld& world) { Worlds().push_back(&world); }
void UnregisterWorld(PhysicsWorld& world) { std::erase(Worlds(), &world); }
PhysicsWorld* FindWorld(const Scene* scene) {
  if (!scene) return nullptr;
  for (PhysicsWorld* w : Worlds())
    if (&w->scene() == scene) return w;
  return nullptr;
}
void RemoveFromEveryWorld(Collider& collider) {
  for (PhysicsWorld* w : Worlds()) w->Remove(collider);
}

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const ColliderEntry* ea = EntryOf(static_cast<btCollisionObject*>(a->m_clientObject));
  const ColliderEntry* eb = EntryOf(static_cast<btCollisionObject*>(b->m_clientObject));
  if (!ea || !eb) return false;
  return (ea->trigger || eb->trigger) && !(ea->passive && eb->passive) &&
         ea->collider->node() != eb->collider->node();
}

PhysicsWorld::Impl::Impl() : memory((UseRecyclingBulletMemory(), true)) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Only what moved gets new bounds (Sync does it); the rest of the town stands still.
  world.setForceUpdateAllAabbs(false);
  // Whenever a box comes to rest Bullet rebuilds its tree of resting boxes, a hundredth of them a
  // frame: with pieces coming to rest all the time, a cost per piece in the town in every frame. One
  // box a frame keeps the tree in order as well for boxes that are placed where they stay.
  broadphase.m_fupdates = 0;
}

// The entries are destroyed before the world, being declared after it, and the world's own
// destructor still visits its objects; they must be taken out here.
PhysicsWorld::Impl::~Impl() {
  for (auto& e : entries) world.removeCollisionObject(&e->object);
}

ColliderEntry* PhysicsWorld::Impl::Find(const Collider& c) const {
  auto it = byCollider.find(&c);
  return it == byCollider.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::Sync(ColliderEntry& e) {
  if (!NeedsSync(e)) return;
  bool trigger = e.collider->isTrigger;
  bool passive = e.collider->passive;
  e.syncedVersion = e.collider->node()->transformVersion();
  if (e.box) {
    e.syncedCenter = e.box->center;
    e.syncedSize = e.box->size;
  }
  WorldBox box = e.collider->worldBox();
  if (box.halfExtents != e.halfExtents) {
    auto shape = MakeBox(box.halfExtents);
    e.object.setCollisionShape(shape.get());
    e.shape = std::move(shape);  // the old shape goes only after the object has let go of it
    e.halfExtents = box.halfExtents;
  }
  btTransform t;
  t.setOrigin(ToBt(box.centre));
  t.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
  e.object.setWorldTransform(t);
  if (trigger != e.trigger || passive != e.passive) {
    e.trigger = trigger;
    e.passive = passive;
    int flags = e.object.getCollisionFlags();
    e.object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                       : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The pair filter looked at the old flags; joining again lets it judge every pair anew. Its
    // overlaps go on as they were: no new contact for them.
    if (e.object.getBroadphaseHandle()) {
      btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_internalTmpValue == kPairOverlapping && (a == &e.object || b == &e.object))
          carried.push_back(PairKey(EntryOf(a)->id, EntryOf(b)->id));
      }
      std::sort(carried.begin(), carried.end());
      world.removeCollisionObject(&e.object);
      world.addCollisionObject(&e.object);
    }
  } else if (e.object.getBroadphaseHandle()) {
    world.updateSingleAabb(&e.object);
  }
  MarkMoved(e);
}

void PhysicsWorld::Impl::NodeMoved(Node& node) { movedNodes.push_back(&node); }

void PhysicsWorld::Impl::MarkMoved(ColliderEntry& e) {
  // Flag, Bullet user index and list entry go together; Step resets all three, and this guard
  // keeps an entry from being listed twice.
  if (e.moved) return;
  e.moved = true;
  e.object.setUserIndex2(1);
  moved.push_back(&e);
}

bool PhysicsWorld::Impl::Overlapping(btBroadphasePair& pair) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
  // Built once and kept on the pair, which releases it when Bullet drops the pair.
  if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!pair.m_algorithm) return false;
  btManifoldArray& manifolds = this->manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  // Fresh contacts each time: kept points from an earlier frame could claim a touch that has ended.
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  btManifoldResult result(&wa, &wb);
  pair.m_algorithm->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  // Bullet also reports points that are slightly apart; a distance of zero or less means touching
  // or penetrating.
  for (int i = 0; i < manifolds.size(); ++i)
    for (int p = 0; p < manifolds[i]->getNumContacts(); ++p)
      if (manifolds[i]->getContactPoint(p).getDistance() <= 0.0f) return true;
  return false;
}

bool PhysicsWorld::Impl::Accepts(const ColliderEntry& e, int layerMask, bool hitTriggers) const {
  if (!hitTriggers && e.trigger) return false;
  // The full mask accepts a layer even outside 0 to 31; a mask of 5 accepts layers 0 and 2.
  if (layerMask == kAllLayers) return true;
  int layer = e.collider->node()->layer();
  return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1);
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
  // Checked before RegisterWorld, after which the lookup could find this world itself. With an
  // older world present, Add turns all colliders away.
  if (FindWorld(&scene)) log::Error("PhysicsWorld: the scene already has a world; the new one sees no colliders");
  else scene.SetTransformWatcher(impl_.get());
  // Must come before the loop: Add refuses colliders unless the registry names this world for the
  // scene.
  RegisterWorld(*this);
  for (Collider* c : scene.FindComponents<Collider>(false))
    if (c->isActiveAndEnabled()) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
  if (loop_) loop_->RemovePhaseHook(hook_);
  if (!impl_->sceneGone) {
    if (scene_.transformWatcher() == impl_.get()) scene_.SetTransformWatcher(nullptr);
    // Undoes the WatchTransform(true) of Add, once per entry, while the nodes still exist.
    for (auto& e : impl_->entries) e->collider->node()->WatchTransform(false);
    for (Node* node : impl_->movedNodes) node->TransformSeen();
  }
  UnregisterWorld(*this);
}

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(FrameLoop& loop) {
  auto world = std::make_unique<PhysicsWorld>(loop.scene());
  PhysicsWorld* w = world.get();
  w->loop_ = &loop;
  w->hook_ = loop.AddPhaseHook(Phase::Physics, [w] { w->Step(); });
  return world;
}

PhysicsWorld* PhysicsWorld::Current() { return FindWorld(Scene::Current()); }
PhysicsWorld* PhysicsWorld::Of(const Scene* scene) { return FindWorld(scene); }

void PhysicsWorld::Add(Collider& collider) {
  if (impl_->Find(collider) || !collider.node() || collider.scene() != &scene_) return;
  if (FindWorld(&scene_) != this) return;
  std::unique_ptr<ColliderEntry> entry;
  if (impl_->spareEntries.empty()) {
    entry = std::make_unique<ColliderEntry>();
  } else {
    // Made anew in its old storage; the box shape stays while the size matches (Sync replaces it).
    entry = std::move(impl_->spareEntries.back());
    impl_->spareEntries.pop_back();
    std::unique_ptr<btBoxShape> shape = std::move(entry->shape);
    glm::vec3 halfExtents = entry->halfExtents;
    std::destroy_at(entry.get());
    std::construct_at(entry.get());
    entry->shape = std::move(shape);
    entry->halfExtents = halfExtents;
    entry->object.setCollisionShape(entry->shape.get());
  }
  ColliderEntry& e = *entry;
  e.collider = &collider;
  e.alive = Weak<Collider>(&collider);
  e.box = dynamic_cast<const BoxCollider*>(&collider);
  e.id = impl_->nextId++;
  e.index = impl_->entries.size();
  e.object.setUserPointer(&e);
  e.trigger = collider.isTrigger;
  e.passive = collider.passive;
  if (e.trigger) e.object.setCollisionFlags(e.object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  e.syncedVersion = collider.node()->transformVersion() - 1;  // forces the first Sync to place it
  impl_->Sync(e);
  impl_->world.addCollisionObject(&e.object);
  impl_->MarkMoved(e);
  if (impl_->spareKeys.empty()) {
    impl_->byCollider[&collider] = &e;
  } else {
    auto key = std::move(impl_->spareKeys.back());
    impl_->spareKeys.pop_back();
    key.key() = &collider;
    key.mapped() = &e;
    impl_->byCollider.insert(std::move(key));
  }
  impl_->entries.push_back(std::move(entry));
  collider.node()->WatchTransform(true);
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* e = impl_->Find(collider);
  if (!e) return;
  if (e->moved) {
    auto& moved = impl_->moved;
    moved.erase(std::find(moved.begin(), moved.end(), e));
  }
  if (e->changed) {
    auto& changed = impl_->changed;
    changed.erase(std::find(changed.begin(), changed.end(), e));
  }
  // Zero means no other collider watches this node. While one does, the node stays listed for it.
  if (collider.node()->WatchTransform(false) == 0) {
    // The node may go away now; it must not wait in the list of moves.
    auto& nodes = impl_->movedNodes;
    if (auto it = std::find(nodes.begin(), nodes.end(), collider.node()); it != nodes.end()) {
      nodes.erase(it);
      collider.node()->TransformSeen();
    }
  }
  // This drops the collider's pairs and their state, so an overlap after a later Add counts as
  // new.
  impl_->world.removeCollisionObject(&e->object);
  auto key = impl_->byCollider.extract(&collider);
  if (impl_->spareKeys.size() < kSpareEntries) impl_->spareKeys.push_back(std::move(key));
  std::size_t index = e->index;
  auto& entries = impl_->entries;
  // Swap with the last and pop: removing A from A, B, C leaves C, B, with C's index set to 0.
  if (index + 1 != entries.size()) {
    std::swap(entries[index], entries.back());
    entries[index]->index = index;
  }
  std::unique_ptr<ColliderEntry> gone = std::move(entries.back());
  entries.pop_back();
  if (impl_->spareEntries.size() < kSpareEntries) {
    gone->collider = nullptr;
    gone->alive = Weak<Collider>();
    impl_->spareEntries.push_back(std::move(gone));
  }
}

void PhysicsWorld::SyncTransforms() {
  auto& nodes = impl_->movedNodes;
  for (Node* node : nodes) {
    node->TransformSeen();
    for (auto& c : node->components())
      if (Collider* collider = ComponentAs<Collider>(c.get()))
        if (ColliderEntry* e = impl_->Find(*collider)) impl_->Sync(*e);
  }
  nodes.clear();
  // An entry already placed by the loop above passes through Sync without work, since NeedsSync
  // finds it up to date.
  for (ColliderEntry* e : impl_->changed) {
    e->changed = false;
    impl_->Sync(*e);
  }
  impl_->changed.clear();
}

void PhysicsWorld::Refresh(Collider& collider) {
  // The flag keeps the list free of duplicates. A collider that is not taking part is ignored; Add
  // reads its fields afresh when it joins.
  if (ColliderEntry* e = impl_->Find(collider); e && !e->changed) {
    e->changed = true;
    impl_->changed.push_back(e);
  }
}

void PhysicsWorld::Step() {
  SyncTransforms();
  impl_->world.computeOverlappingPairs();

  auto& fresh = impl_->fresh;
  fresh.clear();
  auto& carried = impl_->carried;
  std::size_t overlaps = 0;
  btBroadphasePairArray& pairs = impl_->world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A reference, so the result written below stays on the pair for the next Step. A new touching
    // pair has 0, is tested, becomes 2 and is reported; if both sides then rest, the next Step
    // finds 2, skips the test and just counts it.
    int& state = pair.m_internalTmpValue;
    // Two colliders that both stood still overlap exactly as they did.
    bool is = state == Impl::kPairOverlapping;
    bool was = is;
    if (state == Impl::kPairNew || oa->getUserIndex2() || ob->getUserIndex2()) {
      // A new pair absent from carried had no overlap at the last Step; one found there was remade
      // by a trigger change and counts as overlapping already.
      if (state == Impl::kPairNew)
        was = !carried.empty() &&
              std::binary_search(carried.begin(), carried.end(), PairKey(EntryOf(oa)->id, EntryOf(ob)->id));
      is = impl_->Overlapping(pair);
    }
    state = is ? Impl::kPairOverlapping : Impl::kPairApart;
    if (!is) continue;
    ++overlaps;
    if (!was) {
      ColliderEntry* a = EntryOf(oa);
      ColliderEntry* b = EntryOf(ob);
      // Matches the order inside PairKey, so p.a is the collider that joined earlier.
      if (a->id > b->id) std::swap(a, b);
      fresh.push_back({PairKey(a->id, b->id), a->alive, b->alive});
    }
  }
  impl_->overlaps = overlaps;
  carried.clear();
  for (ColliderEntry* e : impl_->moved) {
    // Cleared before delivery, so whatever a handler moves is marked for the next Step.
    e->moved = false;
    e->object.setUserIndex2(0);
  }
  impl_->moved.clear();

  // Bullet's pair order depends on its hashing; deliver in the order the colliders joined instead,
  // the earlier one of a pair hearing first.
  std::sort(fresh.begin(), fresh.end(), [](const Impl::NewPair& x, const Impl::NewPair& y) { return x.key < y.key; });
  // Find fails for a collider that was switched off even though its weak handle still reads.
  auto Live = [this](Collider* c) { return c && impl_->Find(*c) && !c->node()->IsDestroyPending(); };
  for (Impl::NewPair& p : fresh) {
    // A handler of an earlier contact may have switched either side off or destroyed it.
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!Live(a) || !Live(b)) continue;
    Deliver(*a->node(), *b, impl_->deliverTargets);
    // Fetched again because the first delivery may have destroyed or disabled either side.
    a = p.a.Get();
    b = p.b.Get();
    if (!Live(a) || !Live(b)) continue;
    Deliver(*b->node(), *a, impl_->deliverTargets);
  }
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }
std::size_t PhysicsWorld::overlapCount() const { return impl_->overlaps; }

}  // namespace engine
