/*
 * Entering hands the worker's trash can to the unloading timer; each update converts rubbish only
 * when that timer returns a can.
 */
#include "gameplay/worker/HireTaskOutRubbishState.h"

#include "gameplay/trashcan/TrashCanComponent.h"
#include "platform/loop.h"

namespace K537_Game {

void HireTaskOutRubbishState::OnEnterState() {
  IHireInter* hire = fsm->Hire();
  hire->SetAnimatorState(0);
  unloading.Begin(hire->GetTrashCanComponent());
}

void HireTaskOutRubbishState::OnUpdateState() {
  IHireInter* hire = fsm->Hire();
  // Null skips this frame's conversion; the callback allows a fresh can lookup after entry.
  if (TrashCanComponent* can = unloading.Due(engine::Time::deltaTime(), [hire] { return hire->GetTrashCanComponent(); }))
    hire->ConvertRubbish(can);
}

}  // namespace K537_Game
