#include "gameplay/worker/HireGoTrashCanState.h"

#include <glm/glm.hpp>

#include "gameplay/trashcan/TrashCanComponent.h"
#include "platform/physics.h"

namespace K537_Game {

engine::Node* HireGoTrashCanState::Target() {
  TrashCanComponent* can = fsm->Hire()->GetTrashCanComponent();
  return can ? can->node() : nullptr;
}

bool HireGoTrashCanState::ArrivedAtPathEnd(const glm::vec3& standing) {
  TrashCanComponent* can = fsm->Hire()->GetTrashCanComponent();
  const engine::BoxCollider* body = can ? can->node()->GetComponent<engine::BoxCollider>() : nullptr;
  if (!body) return false;
  // The nearest point of the body's footprint, found in the can's own frame (it may be turned or scaled).
  const engine::Node& node = *can->node();
  const glm::vec3 local = node.InverseTransformPoint(standing);
  const glm::vec3 half = body->size.get() * 0.5f;
  const glm::vec3 centre = body->center.get();
  glm::vec3 nearest = glm::clamp(local, centre - half, centre + half);
  nearest.y = local.y;
  return fsm->Hire()->CheckArrivePos(node.TransformPoint(nearest), 0.0f);
}

}  // namespace K537_Game
