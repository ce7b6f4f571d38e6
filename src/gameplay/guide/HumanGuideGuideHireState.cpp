#include "gameplay/guide/HumanGuideGuideHireState.h"

#include "gameplay/house/EmployHouseComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"

namespace K537_Game {

bool HumanGuideGuideHireState::FindTarget(LevelComponent& level, glm::vec3& target) const {
  const EmployHouseComponent* house = level.node()->GetComponentInChildren<EmployHouseComponent>(true);
  if (!house) return false;
  // The area belongs to the building, which shows only once the house is open; where it stands is
  // known either way.
  for (const OpenUIComponent* area : house->node()->GetComponentsInChildren<OpenUIComponent>(true)) {
    if (area->openUIType != OpenUIType::Employ) continue;
    target = area->node()->position();
    return true;
  }
  return false;
}

}  // namespace K537_Game
