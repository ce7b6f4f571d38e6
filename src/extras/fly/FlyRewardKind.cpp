/*
 * Maps a reward kind to its advertisement reason and its buff through two independent, stateless
 * switches.
 */
#include "extras/fly/FlyRewardKind.h"

namespace FlyGold {

std::optional<AdWatchType> AdKindOf(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::Coin: return AdWatchType::FlyCoin;
    case FlyRewardType::AutoCollect: return AdWatchType::FlyAutoCollect;
    case FlyRewardType::Boost: return AdWatchType::FlyBoost;
    case FlyRewardType::Speed: return AdWatchType::FlySpeed;
    case FlyRewardType::AddItem: return AdWatchType::AddItem;
    case FlyRewardType::AddCapacity: return AdWatchType::AddCapacity;
    case FlyRewardType::None: break;
  }
  return std::nullopt;
}

// Coin, AddItem and None share the default. FlyGoldMgr::Candidates skips its running-buff check on
// None, so a buff kind not listed here would be offered even while its buff runs.
Buff::BuffType BuffOf(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::AutoCollect: return Buff::BuffType::AutoCollect;
    case FlyRewardType::Boost: return Buff::BuffType::Boost;
    case FlyRewardType::Speed: return Buff::BuffType::Speed;
    case FlyRewardType::AddCapacity: return Buff::BuffType::Capacity;
    default: return Buff::BuffType::None;
  }
}

}  // namespace FlyGold
