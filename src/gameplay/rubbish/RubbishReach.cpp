/*
 * Adds up the ground stock of the unlocked worlds and an allowance for each carrier, read afresh
 * on every call.
 */
#include "gameplay/rubbish/RubbishReach.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "gameplay/character/BagPosConfig.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "model/world/WorldInfo.h"
#include "platform/scene.h"

namespace K537_Game {

std::size_t RubbishReach(const engine::Scene& scene) {
  std::size_t ground = 0;
  // A negative rubbishCount counts as 0; cast to size_t it would become a huge number.
  for (const LevelComponent* level : scene.FindComponents<LevelComponent>(true))
    if (const WorldInfo* world = level->Data(); world && world->IsUnlock())
      ground += static_cast<std::size_t>(std::max(level->rubbishCount, 0));
  const BagPosConfig* stack = ConfigManager::GetConfig<BagPosConfig>();
  const std::size_t carriers =
      scene.FindComponents<HumanComponent>().size() + scene.FindComponents<HireWorkComponent>().size();
  // One open world of 100, three carriers and five stack slots give 100 + 3 * (5 + 20) = 175.
  return ground + carriers * ((stack ? stack->localPosList.size() : 0) + kPiecesInTheAir);
}

}  // namespace K537_Game
