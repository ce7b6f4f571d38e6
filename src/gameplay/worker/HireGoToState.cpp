#include "gameplay/worker/HireGoToState.h"

#include "platform/scene.h"

namespace K537_Game {

void HireGoToState::OnEnterState() {
  fsm->Hire()->SetAnimatorState(1);
  PlanToTarget();
}

void HireGoToState::PlanToTarget() {
  DropPath();
  engine::Node* target = Target();
  hasTarget = target != nullptr;
  if (!hasTarget) return;
  endPos = target->position();
  fsm->Hire()->StartMove(endPos);
}

void HireGoToState::OnUpdateState() {
  // The place can be missing for a frame (a can being swapped for its upgrade): look again.
  if (!hasTarget) {
    PlanToTarget();
    if (!hasTarget) return;
  }
  IHireInter* hire = fsm->Hire();
  if (hasPath) {
    if (hire->CheckArrivePos(endPos, ArriveDistance())) {
      OnArrive();
      return;
    }
    // The whole path walked and still not close enough: beside the place counts where the state
    // says so; otherwise the path stopped short (planned on a mesh being rebuilt, or the place
    // moved) and is planned again, so a worker never stands there for good.
    if (waypointIndex >= static_cast<int>(waypoints.size())) {
      if (!waypoints.empty() && ArrivedAtPathEnd(waypoints.back())) OnArrive();
      else PlanToTarget();
      return;
    }
  } else {
    if (!hire->GetPath(waypoints)) return;
    hasPath = true;
    waypointIndex = 0;
  }
  if (!waypoints.empty()) waypointIndex = hire->RefreshMovePos(waypoints, waypointIndex);
}

}  // namespace K537_Game
