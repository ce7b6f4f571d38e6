#include "model/world/UnlockPayment.h"

#include <algorithm>
#include <cmath>

#include "core/LogClass.h"
#include "core/save/SaveDoubleData.h"
#include "core/text/TextFormat.h"
#include "model/player/PlayerManager.h"

namespace K537_Game::UnlockPayment {

Step Pay(SaveDoubleData& paid, double cost, double offer) {
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  if (!wallet.CheckEnoughCount(PrizeType::Gold, 1, false)) return Step::Refused;
  // A negative offer would hand gold back into the wallet; NaN would poison the saved amount.
  if (!(offer > 0)) return Step::Refused;
  double gold = std::min(offer, wallet.Gold());
  double already = paid.Data();
  if (gold >= cost - already) {
    paid.SetValue(cost);
    // A saved amount above the cost (a damaged save) must not turn the last step into a refund.
    wallet.AddGold(-std::max(0.0, cost - already), GoldChangeType::FactoryUnlock);
    return Step::Completed;
  }
  paid.SetValue(already + gold);
  wallet.AddGold(-gold, GoldChangeType::FactoryUnlock);
  return Step::Paid;
}

void RepairPaid(SaveDoubleData& paid, const LogClass& owner) {
  (void)owner;  // the value's own line names its key
  paid.HoldToRange(0, PlayerInfo::WorldGoldManager::kMaxGold);
}

}  // namespace K537_Game::UnlockPayment
