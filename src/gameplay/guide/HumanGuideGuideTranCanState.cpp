/*
 * Adds the trash can's highlight to the shared guide behaviour: entering plans the way before the
 * show event goes out, and leaving clears the line before the hide event.
 */
#include "gameplay/guide/HumanGuideGuideTranCanState.h"

#include "core/events/EventManager.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"

namespace K537_Game {

void HumanGuideGuideTranCanState::OnEnterState() {
  HumanGuideState::OnEnterState();
  EventManager::Instance().EmitEvent(EventEnum::ShowTranCanEffect);
}

void HumanGuideGuideTranCanState::OnExitState() {
  HumanGuideState::OnExitState();
  EventManager::Instance().EmitEvent(EventEnum::HideTranCanEffect);
}

bool HumanGuideGuideTranCanState::FindTarget(LevelComponent& level, glm::vec3& target) const {
  const TrashCanComponent* can = level.GetTrashCan();
  // Without a can there is no target yet; the base state asks again on later updates.
  if (!can) return false;
  target = can->node()->position();
  return true;
}

}  // namespace K537_Game
