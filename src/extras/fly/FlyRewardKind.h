#pragma once
// What each kind of flying reward asks of the rest of the game: the reason of its rewarded
// advertisement and the buff it runs (None for the coins and the item slot).
#include <optional>

#include "core/ads/AdWatchType.h"
#include "model/buff/BuffType.h"
#include "model/fly/FlyRewardType.h"

namespace FlyGold {

// None for a kind that has no advertisement (FlyRewardType::None).
std::optional<AdWatchType> AdKindOf(FlyRewardType type);
Buff::BuffType BuffOf(FlyRewardType type);

}  // namespace FlyGold
