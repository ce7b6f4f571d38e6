/*
 * Works out where a box collider lies in the world and keeps the scene's physics world told about
 * it. Enabling a collider adds it and disabling removes it, while a changed field only marks it,
 * so that the world calls worldBox() at its next sync. A scene without a world makes these calls
 * do nothing.
 */
#include <cmath>

#include "platform/physics.h"
#include "platform/physics/world_registry.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(BoxCollider)

std::array<glm::vec3, 8> WorldBox::Corners() const {
  std::array<glm::vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis: i = 5 (binary 101) gives +x, -y, +z.
    glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                    (i & 4) ? halfExtents.z : -halfExtents.z);
    out[i] = centre + rotation * local;
  }
  return out;
}

Collider::~Collider() {
  // Scene teardown may skip OnDisable; a world must never keep a pointer to a dead collider.
  RemoveFromEveryWorld(*this);
}

const std::string& Collider::tag() const {
  static const std::string untagged = "Untagged";
  return node() ? node()->tag() : untagged;
}

bool Collider::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Remove(*this);
}

void Collider::Fields(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger.storage());
  v.Field("passive", passive.storage());
  // The visitor writes through storage(), which bypasses the assignment that would have told the
  // world.
  TellFieldChanged();
}

void Collider::TellFieldChanged() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Refresh(*this);
}

WorldBox BoxCollider::worldBox() const {
  WorldBox box;
  if (!node()) {
    box.centre = center;
    box.halfExtents = glm::abs(size.get()) * 0.5f;
    return box;
  }
  box.centre = node()->TransformPoint(center);
  box.rotation = node()->rotation();
  // The absolute value keeps extents positive under a mirroring scale: size 2 at scale -3 gives 3.
  box.halfExtents = glm::abs(size.get() * node()->lossyScale()) * 0.5f;
  return box;
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("center", center.storage());
  v.Field("size", size.storage());
  TellFieldChanged();
}

const std::string& RaycastHit::tag() const {
  static const std::string untagged = "Untagged";
  return collider ? collider->tag() : untagged;
}

}  // namespace engine
