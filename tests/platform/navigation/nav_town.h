#pragma once
// A small walled yard built from boxes, the way the game's scenes describe ground and houses.
#include "platform/navigation.h"
#include "platform/physics.h"

namespace navtest {

// Walkable ground whose top is at y = 0.
inline engine::Node* Ground(engine::Scene& scene, engine::Node* parent, glm::vec3 centre, glm::vec2 size,
                            const char* name = "ground") {
  engine::Node* n = scene.CreateNode(name, parent);
  n->SetPosition({centre.x, -0.1f, centre.z});
  n->AddComponent<engine::NavMeshModifier>();
  n->AddComponent<engine::BoxCollider>()->size = {size.x, 0.2f, size.y};
  return n;
}

// A solid block standing on the ground.
inline engine::Node* Block(engine::Scene& scene, engine::Node* parent, glm::vec3 centre, glm::vec3 size,
                           const char* name = "block") {
  engine::Node* n = scene.CreateNode(name, parent);
  n->SetPosition({centre.x, size.y * 0.5f, centre.z});
  n->AddComponent<engine::BoxCollider>()->size = size;
  return n;
}

}  // namespace navtest
