#include "gameplay/worker/HireTaskOutRubbishState.h"

#include "gameplay/trashcan/TrashCanComponent.h"
#include "platform/loop.h"

namespace K537_Game {

void HireTaskOutRubbishState::OnEnterState() {
  IHireInter* hire = fsm->Hire();
  hire->SetAnimatorState(0);
  touchTransCanComponent = hire->GetTrashCanComponent();
}

void HireTaskOutRubbishState::OnUpdateState() {
  currentTime += engine::Time::deltaTime();
  if (currentTime <= GetRubbishTime) return;
  currentTime -= GetRubbishTime;
  // A trash-can house that levels up swaps its can for a new one from another pool while the
  // worker stands here: the old one waits in its pool and must not be paid into.
  TrashCanComponent* can = touchTransCanComponent.Get();
  if (!can || !can->node()->activeInHierarchy()) touchTransCanComponent = can = fsm->Hire()->GetTrashCanComponent();
  // Without a can nothing leaves the bag: its gold would be lost.
  if (can) fsm->Hire()->ConvertRubbish(can);
}

}  // namespace K537_Game
