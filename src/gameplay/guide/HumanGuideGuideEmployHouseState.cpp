/*
 * Picks the first active patch in the level's list that unlocks hiring and hands out its position;
 * without one it returns false and leaves the target untouched.
 */
#include "gameplay/guide/HumanGuideGuideEmployHouseState.h"

#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"

namespace K537_Game {

bool HumanGuideGuideEmployHouseState::FindTarget(LevelComponent& level, glm::vec3& target) const {
  for (const WalkGroundComponent* patch : level.walkGroundComponents) {
    if (!patch || patch->unlockType != UnlockType::UnlockHire || !patch->node()->activeInHierarchy()) continue;
    target = patch->node()->position();
    return true;
  }
  return false;
}

}  // namespace K537_Game
