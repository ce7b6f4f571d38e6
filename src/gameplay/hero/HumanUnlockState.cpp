/*
 * Entering fixes the target and a rate taken from its cost; each update then pays one frame's
 * share.
 */
#include "gameplay/hero/HumanUnlockState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/player/PlayerManager.h"
#include "model/world/IUnlockInter.h"
#include "platform/loop.h"

namespace K537_Game {

void HumanUnlockState::OnEnterState() {
  iUnlockInter = HumTaskFsmSystem::UnlockTarget(fsm->Human()->GetWalkGroundComponent());
  speed = 0;
  if (!iUnlockInter) return;
  constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
  const double cost = iUnlockInter->GetUnlockCost();
  // A NaN or negative cost gives 0, positive infinity the int32 maximum.
  speed = std::isfinite(cost) ? std::clamp(std::floor(cost), 0.0, kIntMax) : (cost > 0 ? kIntMax : 0.0);
}

void HumanUnlockState::OnUpdateState() {
  if (!iUnlockInter) return;
  if (PlayerInfo::PlayerManager::Instance().GoldInterface().Gold() < 1) {
    fsm->TransferState(HumanCollectState::Collecting);
    return;
  }
  // Cost 510 over 0.02 s pays 10; cost 20 gives 0.4, floored to 0, raised to 1.
  iUnlockInter->CostGold(std::max(1.0, std::floor(speed * engine::Time::deltaTime())));
}

}  // namespace K537_Game
