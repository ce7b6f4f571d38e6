#include "gameplay/hero/HumanTaskOutRubbishState.h"

#include "gameplay/level/LevelComponent.h"
#include "platform/loop.h"

namespace K537_Game {

namespace {
TrashCanComponent* LevelCan(HumTaskFsmSystem* fsm) {
  LevelComponent* level = fsm->Human()->GetLevelComponent();
  return level ? level->GetTrashCan() : nullptr;
}
}  // namespace

void HumanTaskOutRubbishState::OnEnterState() { unloading.Begin(LevelCan(fsm)); }

void HumanTaskOutRubbishState::OnUpdateState() {
  // The hero's label hangs over the can while he stands at it: its price steps back meanwhile.
  if (TrashCanComponent* at = unloading.Can()) at->Crowd();
  if (TrashCanComponent* can = unloading.Due(engine::Time::deltaTime(), [this] { return LevelCan(fsm); }))
    fsm->Human()->ConvertRubbish(can);
}

}  // namespace K537_Game
