/*
 * Drives a walk from request to arrival; arrival is tested only once a path was taken, so even a
 * worker already at the point first waits for GetPath to answer.
 */
#include "gameplay/worker/HireGoToState.h"

#include "platform/scene.h"

namespace K537_Game {

void HireGoToState::OnEnterState() {
  DropPath();
  IHireInter* hire = fsm->Hire();
  hire->SetAnimatorState(1);
  engine::Node* target = Target();
  hasTarget = target != nullptr;
  if (!hasTarget) return;
  endPos = target->position();
  hire->StartMove(endPos);
}

void HireGoToState::OnUpdateState() {
  if (!hasTarget) return;
  IHireInter* hire = fsm->Hire();
  if (hasPath) {
    if (hire->CheckArrivePos(endPos, ArriveDistance())) {
      OnArrive();
      return;
    }
  } else {
    if (!hire->GetPath(waypoints)) return;
    hasPath = true;
    waypointIndex = 0;
  }
  // An empty path moves nothing, yet arrival is still tested on later frames.
  if (!waypoints.empty()) waypointIndex = hire->RefreshMovePos(waypoints, waypointIndex);
}

}  // namespace K537_Game
