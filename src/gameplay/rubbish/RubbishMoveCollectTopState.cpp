/*
 * Carries the piece to a point above the carrier's top node, then transfers to the state chosen in
 * SetUp. The shrinking is a separate tween, while the flight advances in the updates.
 */
#include "gameplay/rubbish/RubbishMoveCollectTopState.h"

#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "core/config/ConfigManager.h"
#include "platform/loop.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace K537_Game {

void RubbishMoveCollectTopState::SetUp(IBagUIInter* carrier, RubbishState next) {
  inter = RubbishCarrier(carrier);
  endPos = engine::Weak<engine::Node>(carrier ? carrier->TopNode() : nullptr);
  nextState = next;
  // Nothing in this state waits for or stops this tween, so a short flight can end while the piece
  // is still shrinking.
  engine::Tweens::Scale(moveNode, rubbishComponent->bagScale, kShrinkTime);
}

void RubbishMoveCollectTopState::OnEnterState() { SetColliderEnabled(false); }

void RubbishMoveCollectTopState::OnUpdateState() {
  IBagUIInter* carrier = inter.Get();
  engine::Node* top = endPos.Get();
  if (!carrier || !top) {
    // The carrier left the scene with the piece on its way: nowhere to go but back to the pool.
    if (auto* table = ConfigManager::GetConfig<RubbishConfig>()) table->RecycleNode(rubbishComponent);
    return;
  }
  // Measured along the node's own up direction, so the point tilts with the carrier.
  const glm::vec3 target = top->position() + kAboveTop * top->up();
  const glm::vec3 now =
      engine::MoveTowards(moveNode->position(), target, carrier->BagMoveSpeed() * engine::Time::deltaTime());
  moveNode->SetPosition(now);
  if (glm::distance(now, target) < kArrived) fsm->TransferState(nextState);
}

}  // namespace K537_Game
