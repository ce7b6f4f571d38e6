#include "gameplay/worker/HireCollectingState.h"

#include "gameplay/rubbish/RubbishComponent.h"

namespace K537_Game {

namespace {

bool LiesOnGround(const RubbishComponent* piece) {
  return piece && piece->node()->activeInHierarchy() && piece->RubbishState() == RubbishState::BeCollect;
}

}  // namespace

void HireCollectingState::OnEnterState() {
  DropPath();
  fsm->Hire()->SetAnimatorState(1);
}

void HireCollectingState::OnUpdateState() {
  IHireInter* hire = fsm->Hire();
  if (!LiesOnGround(collectRubbish.Get())) PickTarget();
  RubbishComponent* target = collectRubbish.Get();
  hire->SetRubbishComponent(target);
  // An empty world: nothing to plan for until a piece lies there again.
  if (!target) return;
  if (!hasPath) {
    if (!hire->GetPath(waypoints)) return;
    hasPath = true;
    waypointIndex = 0;
  }
  if (!waypoints.empty()) waypointIndex = hire->RefreshMovePos(waypoints, waypointIndex);
  // The walk is over and the piece still lies there: the path ended short of it (it lies where the
  // mesh does not reach, or behind something). Waiting for another carrier to take it could mean
  // waiting for ever, so the worker goes for another piece.
  if (waypointIndex >= static_cast<int>(waypoints.size())) PickTarget();
}

// Every new target gets a new path: the walk to the last one (or an empty answer from a world that
// had nothing) would otherwise be walked again.
void HireCollectingState::PickTarget() {
  IHireInter* hire = fsm->Hire();
  RubbishComponent* piece = hire->GetRubbishComponent();
  collectRubbish = engine::Weak<RubbishComponent>(piece);
  DropPath();
  if (piece) hire->StartMove(piece->node()->position());
}

void HireCollectingState::OnExitState() {
  collectRubbish = {};
  fsm->Hire()->SetRubbishComponent(nullptr);
  DropPath();
}

}  // namespace K537_Game
