#include "model/player/WorldGoldManager.h"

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
}

void WorldGoldManager::AddGold(double addGold, K537_Game::GoldChangeType) {
  gold.SetValue(gold.Data() + addGold);
  EventManager::Instance().EmitEvent(EventEnum::GetGold, addGold);
}

void WorldGoldManager::AddDiamond(int addDiamond) { diamond.SetValue(diamond.Data() + addDiamond); }

void WorldGoldManager::AddPrize(PrizeType prizeType, double count) {
  if (prizeType == PrizeType::Gold) AddGold(count);
  else AddDiamond(static_cast<int>(count));  // truncation toward zero: -2.9 takes 2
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
