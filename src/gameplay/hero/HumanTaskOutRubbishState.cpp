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
  if (TrashCanComponent* can = unloading.Due(engine::Time::deltaTime(), [this] { return LevelCan(fsm); }))
    fsm->Human()->ConvertRubbish(can);
}

}  // namespace K537_Game
