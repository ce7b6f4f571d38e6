#include "gameplay/guide/HumanGuideState.h"

#include "gameplay/level/LevelComponent.h"
#include "platform/effects.h"
#include "platform/navigation.h"

namespace K537_Game {

bool HumanGuideState::PlanToTarget() {
  IHumanGuideInter* hero = fsm->Hero();
  engine::NavMeshAgent* agent = hero->Agent();
  LevelComponent* level = hero->GetLevelComponent();
  glm::vec3 target{0.0f};
  if (!agent || !level || !FindTarget(*level, target)) return false;
  return agent->SetDestination(target);
}

void HumanGuideState::OnEnterState() { hasTarget = PlanToTarget(); }

void HumanGuideState::OnUpdateState() {
  // The hero may have stood off the ground (between two patches) when the state began.
  if (!hasTarget) hasTarget = PlanToTarget();
  IHumanGuideInter* hero = fsm->Hero();
  engine::NavMeshAgent* agent = hero->Agent();
  engine::LineRenderer* line = hero->Line();
  if (!hasTarget || !agent || !line || agent->pathPending()) return;
  const engine::NavMeshPath& path = agent->path();
  if (path.status != engine::NavMeshPathStatus::PathComplete) return;
  points.clear();
  for (const glm::vec3& corner : path.corners) points.push_back(corner + glm::vec3(0.0f, kLineLift, 0.0f));
  line->SetPositions(points);
}

void HumanGuideState::OnExitState() {
  IHumanGuideInter* hero = fsm->Hero();
  if (engine::LineRenderer* line = hero->Line()) line->SetPositionCount(0);
  // The agent only plans for the line; without a line to draw it need not keep replanning.
  if (engine::NavMeshAgent* agent = hero->Agent(); agent && hasTarget) agent->ResetPath();
  hasTarget = false;
}

}  // namespace K537_Game
