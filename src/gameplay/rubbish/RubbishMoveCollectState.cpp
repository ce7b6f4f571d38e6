/*
 * Flies the piece in world space to the carrier's top node and recycles it on arrival. SetUp
 * supplies the carrier and both nodes, each update takes one step, and leaving the state passes
 * the bag node to BagPop.
 */
#include "gameplay/rubbish/RubbishMoveCollectState.h"

#include "core/config/ConfigManager.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/loop.h"
#include "platform/math.h"

namespace K537_Game {

void RubbishMoveCollectState::SetUp(IBagUIInter* carrier) {
  inter = RubbishCarrier(carrier);
  endPos = engine::Weak<engine::Node>(carrier ? carrier->TopNode() : nullptr);
  bagNode = engine::Weak<engine::Node>(carrier ? carrier->BagNode() : nullptr);
}

void RubbishMoveCollectState::OnEnterState() { SetColliderEnabled(false); }

void RubbishMoveCollectState::OnUpdateState() {
  IBagUIInter* carrier = inter.Get();
  engine::Node* top = endPos.Get();
  bool arrived = !carrier || !top;  // a carrier gone from the scene takes nothing more in
  if (!arrived) {
    // Read afresh each frame, so the flight follows a walking carrier. At speed 10 and a 0.02 s
    // frame the piece moves at most 0.2 and never past the target.
    const glm::vec3 target = top->position();
    const glm::vec3 now =
        engine::MoveTowards(moveNode->position(), target, carrier->BagMoveSpeed() * engine::Time::deltaTime());
    moveNode->SetPosition(now);
    arrived = glm::distance(now, target) < kArrived;
  }
  if (arrived)
    if (auto* table = ConfigManager::GetConfig<RubbishConfig>()) table->RecycleNode(rubbishComponent);
}

void RubbishMoveCollectState::OnExitState() { BagPop(bagNode.Get()); }

}  // namespace K537_Game
