/*
 * Hangs the piece under the bag node, then slides it in local space to its slot at the carrier's
 * bag speed. The updates work on the carrier and slot that SetUp stored, and leaving the state
 * passes the remembered bag node to BagPop.
 */
#include "gameplay/rubbish/RubbishInBagState.h"

#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/loop.h"
#include "platform/math.h"

namespace K537_Game {

void RubbishInBagState::SetUp(IBagUIInter* carrier, const glm::vec3& localPos) {
  inter = RubbishCarrier(carrier);
  engine::Node* bag = carrier ? carrier->BagNode() : nullptr;
  bagNode = engine::Weak<engine::Node>(bag);
  if (engine::Node* model = rubbishComponent->Model()) model->SetLocalPosition(glm::vec3(0.0f));
  if (bag) moveNode->SetParent(bag, true);
  endPos = localPos;
}

void RubbishInBagState::OnEnterState() { SetColliderEnabled(false); }

void RubbishInBagState::OnUpdateState() {
  IBagUIInter* carrier = inter.Get();
  if (!carrier) return;
  const glm::vec3 local = moveNode->localPosition();
  // Within 0.01 of the slot the position is no longer written.
  if (glm::distance(local, endPos) <= kSettled) return;
  moveNode->SetLocalPosition(
      engine::MoveTowards(local, endPos, carrier->BagMoveSpeed() * engine::Time::deltaTime()));
}

void RubbishInBagState::OnExitState() { BagPop(bagNode.Get()); }

}  // namespace K537_Game
