#include "gameplay/hero/HumanTaskOutRubbishState.h"

#include "gameplay/level/LevelComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "platform/loop.h"

namespace K537_Game {

void HumanTaskOutRubbishState::OnEnterState() {
  LevelComponent* level = fsm->Human()->GetLevelComponent();
  touchTransCanComponent = level ? level->GetTrashCan() : nullptr;
}

void HumanTaskOutRubbishState::OnUpdateState() {
  currentTime += engine::Time::deltaTime();
  if (currentTime <= GetRubbishTime) return;
  currentTime -= GetRubbishTime;
  // Without a can under the hero's level nothing leaves the bag: its gold would be lost.
  if (TrashCanComponent* can = touchTransCanComponent.Get()) fsm->Human()->ConvertRubbish(can);
}

}  // namespace K537_Game
