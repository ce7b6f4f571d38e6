#pragma once
// The worlds alive in the process, one per scene, so that colliders can find theirs.
namespace engine {

class Collider;
class PhysicsWorld;
class Scene;

void RegisterWorld(PhysicsWorld& world);
void UnregisterWorld(PhysicsWorld& world);
PhysicsWorld* FindWorld(const Scene* scene);
// A dying collider leaves whatever world still holds it, even if its node has lost its scene.
void RemoveFromEveryWorld(Collider& collider);

}  // namespace engine
