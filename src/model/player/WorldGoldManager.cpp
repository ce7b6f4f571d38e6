#include "model/player/WorldGoldManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/events/EventManager.h"
#include "core/message/MessageSeam.h"
#include "core/text/TextFormat.h"

namespace PlayerInfo {

using K537_Game::PrizeType;

WorldGoldManager::WorldGoldManager(int worldID)
    : gold(TextFormat::Format("Player_Gold_World_{0}", worldID), 0, EventEnum::GoldChange),
      diamond(TextFormat::Format("Player_Diamond_World_{0}", worldID), 0, EventEnum::DiamondChange),
      worldID(worldID) {
  Log("PlayerManager init");
  // A balance that is not a number would refuse every purchase and swallow every earning for good;
  // a negative one came from nothing the game does.
  gold.HoldToRange(0, kMaxGold);
  diamond.HoldToRange(0, kMaxDiamond);
  // Saves from before whole gold may hold a fraction (114.9): it becomes the carry, nothing is lost.
  const double whole = std::floor(gold.Data());
  if (whole != gold.Data()) {
    goldCarry = gold.Data() - whole;
    gold.SetValue(whole);
  }
}

namespace {
// Sums of fractions land a hair below the coin they make (0.1 + 0.2 + 0.7 = 0.9999999999999999).
constexpr double kCoinTolerance = 1e-6;
}  // namespace

void WorldGoldManager::AddGold(double addGold, K537_Game::GoldChangeType why) {
  if (!std::isfinite(addGold)) {
    ErrLog(TextFormat::Format("AddGold: {0} is not an amount; the wallet is left as it is", addGold));
    return;
  }
  const double total = goldCarry + addGold;
  double whole = std::floor(total + kCoinTolerance);
  // Far beyond 2^52 there are no fractions left to carry.
  if (std::abs(total) >= 4.5e15) whole = total;
  goldCarry = std::max(0.0, total - whole);
  gold.SetValue(gold.Data() + whole);
  ledger.Record(why, whole);
  EventManager::Instance().EmitEvent(EventEnum::GetGold, whole);
}

void WorldGoldManager::AddDiamond(int addDiamond) {
  // Summed wide and held to the int range: a wrap would turn a rich wallet into a debt.
  std::int64_t sum = static_cast<std::int64_t>(diamond.Data()) + addDiamond;
  diamond.SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())));
}

void WorldGoldManager::AddPrize(PrizeType prizeType, double count, K537_Game::GoldChangeType why) {
  if (prizeType == PrizeType::Gold) {
    AddGold(count, why);
    return;
  }
  if (!std::isfinite(count)) {
    ErrLog(TextFormat::Format("AddPrize: {0} is not an amount; the wallet is left as it is", count));
    return;
  }
  // Truncation toward zero (-2.9 takes 2), held to the int range.
  double whole = std::trunc(std::clamp(count, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
  AddDiamond(static_cast<int>(whole));
}

bool WorldGoldManager::CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) {
  switch (prizeType) {
    case PrizeType::Diamond:
      if (count > diamond.Data() && isShowMessage) MessageSeam::Show("Not much diamonds");
      return count <= diamond.Data();
    case PrizeType::Gold:
      if (count > gold.Data() && isShowMessage) MessageSeam::Show("Not much cash");
      return count <= gold.Data();
    default:
      ErrLog("没有找到货币类型 prizeType:" + engine::EnumName(prizeType));
      return false;
  }
}

}  // namespace PlayerInfo
